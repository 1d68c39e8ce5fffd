// Code read from a damaged file can hold any bytes; the evaluator must stay
// inside the code and the number stack and report what it cannot run.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "eval_fixture.h"

namespace clc {
namespace {

using Bytes = std::vector<uint8_t>;

std::optional<CellRef> g_pointed_at;
void remember_cell(CellRef cell) { g_pointed_at = cell; }

class EvalDamagedCode : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        g_pointed_at.reset();
        g_evaluator_hooks.point_at_cell = remember_cell;
    }
    void TearDown() override {
        g_evaluator_hooks = {};
        EvalTest::TearDown();
    }
    // The error evaluating the code as the formula of C3 raises; recalc_needed
    // is set before so that its clearing shows.
    static std::optional<Err> error_of(const Bytes& code) {
        g_program.recalc_needed = true;
        return raised([&] { evaluate_bytes(code, "C3"); });
    }
    static std::string value_of(const Bytes& code) {
        evaluate_bytes(code, "C3");
        return value("C3");
    }
};

struct ErrorCase {
    Bytes code;
    Err error;
};

TEST_F(EvalDamagedCode, CodeThatCannotRunIsReported) {
    const ErrorCase cases[] = {
        {{0x62, 0x03}, Err::ComputationError},                          // opcode 98
        {{0x05, 0x01, 0x00, 0xFF, 0x03}, Err::ComputationError},        // opcode 255
        {{0x09, 0x03}, Err::ComputationError},                          // ADD on an empty stack
        {{0x05, 0x01, 0x00, 0x05, 0x02, 0x00, 0x03}, Err::ComputationError},   // two values left
        {{0x05, 0x01, 0x00, 0x50, 0xC8, 0x03}, Err::ComputationError},  // @SUM of 200 arguments
        {{0x05, 0x01, 0x00, 0x30, 0x09, 0x03}, Err::ComputationError},  // @CHOOSE of 9
        {{0x03}, Err::ComputationError},                                // no value at all
        {{0x05, 0x01, 0x00}, Err::IllegalFormula},                      // no END
        {{}, Err::IllegalFormula},                                      // no code at all
        {{0x00, 0x01, 0x02, 0x03}, Err::IllegalFormula},                // CONST8 runs over the END
        {{0x01, 0x00, 0x03}, Err::IllegalFormula},                      // CELLREF too
        {{0x05, 0x01, 0x00, 0x05, 0x01, 0x00, 0x05, 0x01, 0x00, 0x50, 0x03}, Err::IllegalFormula},   // a count byte as END
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(error_of(c.code), c.error) << testing::PrintToString(c.code);
        EXPECT_FALSE(g_program.recalc_needed);
    }
}

TEST_F(EvalDamagedCode, AnIllegalFormulaIsPointedAt) {
    EXPECT_EQ(error_of({0x05, 0x01, 0x00}), Err::IllegalFormula);
    ASSERT_TRUE(g_pointed_at.has_value());
    EXPECT_EQ(*g_pointed_at, cell_at("C3"));
}

TEST_F(EvalDamagedCode, TheFirstEndStopsTheRun) {
    EXPECT_EQ(value_of({0x05, 0x07, 0x00, 0x03, 0xFF, 0x03}), "7");
}

// RANGEREF A1..B2 absolute: as a number its mantissa would not be normalised.
const Bytes kRange = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00};

Bytes then(Bytes code, std::initializer_list<uint8_t> more) {
    code.insert(code.end(), more);
    return code;
}

TEST_F(EvalDamagedCode, RangesWhereValuesBelongAreErr) {
    const Bytes one = {0x05, 0x01, 0x00};
    const Bytes cases[] = {
        then(kRange, {0x03}),                                         // left as the result
        then(one, {0x02, 0, 0, 0, 0, 1, 0, 1, 0, 0x0C, 0x03}),        // 1 / range
        then(kRange, {0x05, 0x01, 0x00, 0x0C, 0x03}),                 // range / 1
        then(kRange, {0x05, 0x01, 0x00, 0x09, 0x03}),                 // range + 1
        then(one, {0x02, 0, 0, 0, 0, 1, 0, 1, 0, 0x0A, 0x03}),        // 1 - range
        then(kRange, {0x01, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x03}),     // range * A1
        then(kRange, {0x02, 0, 0, 0, 0, 1, 0, 1, 0, 0x09, 0x03}),     // range + range
        then(kRange, {0x08, 0x03}),                                   // -range
        then(kRange, {0x23, 0x03}),                                   // @SQRT(range)
        then(kRange, {0x05, 0x02, 0x00, 0x0E, 0x03}),                 // range = 2
        then(kRange, {0x16, 0x03}),                                   // #NOT# range
        then(one, {0x02, 0, 0, 0, 0, 1, 0, 1, 0, 0x05, 0x02, 0x00, 0x3B, 0x03}),   // @IF(1,range,2)
        then(kRange, {0x05, 0x02, 0x00, 0x30, 0x02, 0x03}),           // @CHOOSE(range,2)
        then(kRange, {0x05, 0x02, 0x00, 0x2F, 0x03}),                 // @MOD(range,2)
        then(kRange, {0x05, 0x02, 0x00, 0x05, 0x02, 0x00, 0x36, 0x03}),   // @DATE(range,2,2)
    };
    for (const Bytes& code : cases) EXPECT_EQ(value_of(code), "ERR") << testing::PrintToString(code);
}

TEST_F(EvalDamagedCode, UnusedOpcodesAndDestroyedReferencesAreErr) {
    for (uint8_t op : {6, 7, 24, 30, 64, 79}) EXPECT_EQ(value_of({op, 0x03}), "ERR") << int(op);
    EXPECT_EQ(value_of({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x03}), "ERR");
    EXPECT_EQ(value_of({0x30, 0x00, 0x03}), "ERR");   // @CHOOSE of no arguments
    EXPECT_EQ(value_of({0x50, 0x00, 0x03}), "0");     // @SUM of none
}

TEST_F(EvalDamagedCode, AbsoluteWordsBeyondTheSheetWrapInsideIt) {
    put("A1", "3");
    // Column 256 and row 2048 as absolute words.
    EXPECT_EQ(value_of({0x01, 0x00, 0x01, 0x00, 0x08, 0x03}), "3");
}

TEST_F(EvalDamagedCode, TheStackHoldsSixtyOneEntries) {
    Bytes code;
    for (int i = 0; i < 61; ++i) code.insert(code.end(), {0x05, 0x01, 0x00});
    for (int i = 0; i < 60; ++i) code.push_back(0x09);
    code.push_back(0x03);
    EXPECT_EQ(value_of(code), "61");
    code.insert(code.begin(), {0x05, 0x01, 0x00});
    code.insert(code.end() - 1, 0x09);
    EXPECT_EQ(error_of(code), Err::NumberStackFull);
}

// An operand whose last byte is the final END is taken before the run is
// found to pass its end: on a full stack that is "Number stack full".
TEST_F(EvalDamagedCode, AnOperandOverTheFinalEndMeetsAFullStackFirst) {
    const struct {
        int values;
        Err error;
    } cases[] = {{60, Err::IllegalFormula}, {61, Err::NumberStackFull}};
    for (const auto& c : cases) {
        Bytes code;
        for (int i = 0; i < c.values; ++i) code.insert(code.end(), {0x05, 0x01, 0x00});
        code.insert(code.end(), {0x05, 0x01, 0x03});   // CONST16 whose high byte is the END
        EXPECT_EQ(error_of(code), c.error) << c.values;
    }
}

// A criterion formula that takes the entries of the formula it serves
// below it can run a database function over itself at the same depth for
// ever; it is stopped as sound recursion is, by "Number stack full".
TEST_F(EvalDamagedCode, ACriterionRecursingWithoutStackGrowthIsStopped) {
    put("A1", "'QTY");
    put("H1", "'QTY");
    const Bytes criterion = {
        0x09,                                                   // ADD: consumes the caller's entries
        0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,   // $A$1..$A$5
        0x05, 0x00, 0x00,                                       // 0
        0x02, 0x07, 0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x00,   // $H$1..$H$2
        0x5B, 0x03,                                             // @DSUM, END
    };
    store_formula(cell_at("H2"), criterion.data(), uint16_t(criterion.size()));
    EXPECT_EQ(raised([] { eval("1+@DSUM(A1..A5,0,H1..H2)"); }), Err::NumberStackFull);
    // The nesting count unwound with the error.
    EXPECT_EQ(eval("@DCOUNT(A1..A5,0,A1..A2)"), "0");
}

// Random code, run and sorted, under the sanitizers: whatever it says, it
// either gives a value or reports an error.
TEST_F(EvalDamagedCode, RandomCodeStaysInsideCodeAndStack) {
    std::mt19937 random(7);
    put("A1", "5");
    put("A2", "'x");
    put("B1", "@SUM(A1..A3)");
    for (int trial = 0; trial < 4000; ++trial) {
        Bytes code(1 + random() % 40);
        for (uint8_t& b : code) b = uint8_t(random() % 4 == 0 ? random() % 6 : random() % 100);
        if (random() % 2) code.back() = 0x03;
        const CellRef cell{uint16_t(random() % 4), uint16_t(2 + random() % 4)};
        store_formula(cell, code.data(), uint16_t(code.size()));
        raised([&] { evaluate_formula_cell(get_cell(cell).block); });
        if (trial % 50 == 0) raised(recalc);
    }
    SUCCEED();
}

}  // namespace
}  // namespace clc
