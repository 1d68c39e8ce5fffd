#include <gtest/gtest.h>

#include <string>

#include "eval_fixture.h"
#include "number/cell_number.h"
#include "sheet/opcodes.h"

namespace clc {
namespace {

struct EvalCase {
    const char* text;
    const char* value;
};

class EvalList : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        put("A1", "5");
        put("A3", "'label");   // A2 stays blank
    }
    void expect_values(std::initializer_list<EvalCase> cases) {
        for (const EvalCase& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
    }
    // The code of text with the first corner of its range destroyed, as a
    // column deletion leaves it.
    static std::vector<uint8_t> with_first_corner_destroyed(const char* text) {
        const CompileResult r = compile_formula(text, cell_at("A1"));
        EXPECT_TRUE(r.ok);
        std::vector<uint8_t> code(g_compile_buffer.begin(), g_compile_buffer.begin() + r.length);
        EXPECT_EQ(code[0], uint8_t(Op::RANGEREF));
        code[1] = code[2] = code[3] = code[4] = 0xFF;
        return code;
    }
};

TEST_F(EvalList, BlanksAreSkippedAndLabelsCountAsZero) {
    expect_values({
        {"@SUM(A1..A3)", "5"},
        {"@COUNT(A1..A3)", "2"},
        {"@AVG(A1..A3)", "2.5"},
        {"@MIN(A1..A3)", "0"},
        {"@MAX(A1..A3)", "5"},
        {"@SUM(A3..A1)", "5"},          // corners in either order
        {"@COUNT(A2)", "1"},            // a single blank cell is a value
        {"@COUNT(A2..A2)", "1"},
        {"@COUNT(B1..B2)", "0"},
        {"@COUNT(A1..A3,A2,7)", "4"},
        {"@MIN(A1..A3,-2)", "-2"},
        {"@MAX(A1..A3,9,A2)", "9"},
        {"@COUNT(Z1..Z9)", "0"},        // outside the table
    });
}

TEST_F(EvalList, EmptyListsHaveNoMinimumMaximumOrAverage) {
    expect_values({
        {"@SUM(B1..B5)", "0"},
        {"@MIN(B1..B5)", "ERR"},
        {"@MAX(B1..B5)", "ERR"},
        {"@AVG(B1..B5)", "ERR"},
        {"@VAR(B1..B5)", "ERR"},
        {"@MIN(B1..B5,4)", "4"},
    });
}

// The start of a minimum search lies at about 8.988e307, below the largest
// magnitudes (up to about 1.797e308): a list of such values still has its
// own minimum, and a maximum its own among their negatives.
TEST_F(EvalList, MinimumAndMaximumOfTheLargestMagnitudes) {
    put("D1", "1E99*1E99*1E99*1E11");   // 1e308
    put("D2", "+D1*1.5");
    put("D3", "-D1");
    put("D4", "-D2");
    recalc();
    const struct {
        const char* text;
        const char* cell;   // whose value is the answer
    } cases[] = {
        {"@MIN(D1)", "D1"},      {"@MIN(D2,D1)", "D1"},    {"@MIN(D1..D2)", "D1"},   {"@MIN(D2..D2,A1)", "A1"},
        {"@MAX(D3)", "D3"},      {"@MAX(D4,D3)", "D3"},    {"@MAX(D3..D4)", "D3"},   {"@MAX(D1..D2)", "D2"},
        {"@MIN(D3..D4)", "D4"},
    };
    for (const auto& c : cases) {
        const CompileResult r = compile_formula(c.text, cell_at("A1"));
        ASSERT_TRUE(r.ok) << c.text;
        reset_number_stack();
        run_code(g_compile_buffer.data(), r.length, cell_at("A1"));
        EXPECT_EQ(to_stored(pop_real()), to_stored(cell_real(cell_at(c.cell)))) << c.text;
    }
}

TEST_F(EvalList, VarianceAndStandardDeviation) {
    const char* values[] = {"2", "4", "4", "4", "5", "5", "7", "9"};
    for (int i = 0; i < 8; ++i) put("C" + std::to_string(i + 1), values[i]);
    expect_values({
        {"@VAR(C1..C8)", "4"},
        {"@STD(C1..C8)", "2"},
        {"@VAR(3)", "0"},
        {"@VAR(C1..C8,@NA)", "NA"},
    });
}

// The sum of squares is rounded to the stored form after every value; kept
// at full precision these would come out as 0x3F7B4E81B4E81B4D and
// 0x3F7C000000000000 (0.0068359375). A range and single values agree.
TEST_F(EvalList, VarianceKeepsItsSumOfSquaresAtStoredPrecision) {
    const struct {
        double values[3];
        uint64_t variance;
    } cases[] = {{{0.1, 0.2, 0.3}, 0x3F7B4E81B4E81B53}, {{1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3}, 0x3FD6F00000000000}};
    for (const auto& c : cases) {
        for (uint16_t row = 0; row < 3; ++row) {
            push_double(c.values[row]);
            store_number({3, row});   // D1..D3
        }
        for (const char* text : {"@VAR(D1..D3)", "@VAR(D1,D2,D3)", "@VAR(D3,D1..D2)"}) {
            const CompileResult r = compile_formula(text, cell_at("A1"));
            ASSERT_TRUE(r.ok);
            reset_number_stack();
            run_code(g_compile_buffer.data(), r.length, cell_at("A1"));
            EXPECT_EQ(to_stored(pop_real()), c.variance) << text << " of " << c.values[0];
        }
    }
}

TEST_F(EvalList, TheLastArgumentsSpecialIsMetFirstAndWins) {
    expect_values({
        {"@SUM(@NA,@ERR)", "ERR"},
        {"@SUM(@ERR,@NA)", "NA"},
        {"@MIN(@NA,@ERR)", "ERR"},
        {"@MAX(1,@NA)", "NA"},
        {"@COUNT(@NA,@ERR)", "2"},
        {"@AVG(@NA,4)", "NA"},
    });
}

TEST_F(EvalList, FormulaCellsGiveTheirValuesSpecialsIncluded) {
    put("B1", "@ERR");
    put("B2", "+A1*3");
    recalc();
    expect_values({{"@SUM(B1..B2)", "ERR"}, {"@COUNT(B1..B2)", "2"}, {"@SUM(B2..B3)", "15"}});
}

TEST_F(EvalList, ADestroyedRangeIsErrAndMakesCountErr) {
    evaluate_bytes(with_first_corner_destroyed("@SUM(A1..A3)"), "D1");
    EXPECT_EQ(value("D1"), "ERR");
    evaluate_bytes(with_first_corner_destroyed("@COUNT(A1..A3,A1)"), "D2");
    EXPECT_EQ(value("D2"), "ERR");
    // Processed after @NA, so the NA stays the sum; the count is still ERR.
    evaluate_bytes(with_first_corner_destroyed("@SUM(A1..A3,@NA)"), "D3");
    EXPECT_EQ(value("D3"), "NA");
    evaluate_bytes(with_first_corner_destroyed("@COUNT(A1..A3,@NA)"), "D4");
    EXPECT_EQ(value("D4"), "ERR");
}

std::string sum_of_ones(int n) {
    std::string text = "@SUM(1";
    for (int i = 1; i < n; ++i) text += ",1";
    return text + ")";
}

TEST_F(EvalList, ArgumentsAndTheAccumulatorShareTheNumberStack) {
    EXPECT_EQ(eval(sum_of_ones(60).c_str()), "60");
    EXPECT_EQ(raised([] { eval(sum_of_ones(61).c_str()); }), Err::NumberStackFull);
    EXPECT_EQ(raised([] { eval(sum_of_ones(70).c_str()); }), Err::NumberStackFull);
}

// A count does not stop at 65,535 values.
TEST_F(EvalList, CountsBeyondSixteenBits) {
    for (uint16_t col = 0; col < kColumns; ++col)
        for (uint16_t row = 0; row < 257; ++row) {
            push_one();
            store_number({col, row});
        }
    expect_values({{"@COUNT(A1..IV257)", "65792"}, {"@AVG(A1..IV257)", "1"}});
}

}  // namespace
}  // namespace clc
