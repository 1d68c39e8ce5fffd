/*
 * Checks operators and cell references in two ways. The first tests evaluate typed formulas and
 * compare the shown text with a worked answer. HeldTopTest instead builds random code bytes and
 * runs them twice, once through the evaluator's run loop and once item by item through the
 * handlers, then compares error and stored bits. Neither path has a fixed answer there, so a
 * mistake common to both goes unnoticed.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "eval_fixture.h"
#include "formula/eval_handlers.h"
#include "sheet/opcodes.h"
#include "sheet/reference_words.h"

namespace clc {
namespace {

struct EvalCase {
    const char* text;
    const char* value;
};

class EvalOperators : public EvalTest {
protected:
    void expect_values(std::initializer_list<EvalCase> cases) {
        for (const EvalCase& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
    }
};

// Operators of equal rank group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512, and 3>2>1 becomes
// 1>1, which is 0. A power binds tighter than the sign before it, so -2^2 is -4.
TEST_F(EvalOperators, PrecedenceAndGrouping) {
    expect_values({
        {"2^3^2", "64"},
        {"-2^2", "-4"},
        {"2*-3", "-6"},
        {"1+2=3", "1"},
        {"1<2<3", "1"},
        {"3>2>1", "0"},
        {"#NOT#1=1", "0"},
        {"(1+2)*3", "9"},
        {"7-2-1", "4"},
        {"8/2/2", "2"},
        {"+-+5", "-5"},
    });
}

// A special operand decides the result before any arithmetic or comparison: @NA*0 is NA, not 0,
// and @ERR=@ERR is ERR, not 1. With two specials, the left one wins.
TEST_F(EvalOperators, SpecialValuesPassFromTheLeftFirst) {
    expect_values({
        {"1/0", "ERR"},
        {"0/0", "ERR"},
        {"@ERR+@NA", "ERR"},
        {"@NA+@ERR", "NA"},
        {"1+@NA", "NA"},
        {"-@NA", "NA"},
        {"@NA*0", "NA"},
        {"@ERR^0", "ERR"},
        {"@ERR=@ERR", "ERR"},
        {"@NA<>1", "NA"},
        {"1=@ERR", "ERR"},
        {"@NA#AND#0", "NA"},
        {"0#OR#@ERR", "ERR"},
        {"#NOT#@NA", "NA"},
    });
}

// Operands read from cells are combined with the value before them as they
// are read; the specials must still pass from the left first.
TEST_F(EvalOperators, SpecialCellValuesPassFromTheLeftFirst) {
    put("C1", "@NA");
    put("C2", "@ERR");
    put("C3", "2");
    // C1 and C2 hold formulas, which need their values before other formulas read them.
    recalc();
    // In C2+C3*C1 the product is formed first and is NA, yet the ERR waiting on its left must win.
    // C3-C3*C3 checks the same order with plain numbers: 2 - 4 = -2.
    expect_values({
        {"C1+C2", "NA"},
        {"C2-C1", "ERR"},
        {"C3*C2", "ERR"},
        {"C1*0", "NA"},
        {"5-C2", "ERR"},
        {"C3+C3*C1", "NA"},
        {"C2+C3*C1", "ERR"},
        {"C3-C3*C3", "-2"},
    });
}

// Between two negatives the larger magnitude is the smaller number, so -2<-1 holds. The two zeros
// compare equal whatever their sign.
TEST_F(EvalOperators, ComparisonsOrderSignsThenMagnitudes) {
    expect_values({
        {"1=1", "1"},       {"1<>1", "0"},      {"-1<1", "1"},     {"-2<-1", "1"},
        {"-1<-2", "0"},     {"0.5>0.25", "1"},  {"2<=2", "1"},     {"3>=4", "0"},
        {"0=-0", "1"},      {"1E99>1E-99", "1"},
    });
}

// The operand is not truncated before the test: -0.5 counts as true although its integer part is
// 0.
TEST_F(EvalOperators, LogicTreatsAnyNonZeroAsTrue) {
    expect_values({
        {"2#AND#-0.5", "1"}, {"2#AND#0", "0"}, {"0#OR#0", "0"}, {"0#OR#-3", "1"},
        {"#NOT#0", "1"},     {"#NOT#-7", "0"},
    });
}

TEST_F(EvalOperators, CellReferencesReadStoredValues) {
    put("A1", "5");
    put("A2", "'label");
    put("A3", "1.5");
    put("B1", "+A1*2");
    recalc();
    expect_values({
        {"A1+A2+A3+A4", "6.5"},   // a label and a blank are 0
        {"B1", "10"},
        {"IV2048", "0"},          // outside the table
    });
}

// Distances wrap: one column left of column A is IV, one row above row 1
// is row 2048.
TEST_F(EvalOperators, RelativeReferencesWrapAroundTheSheetEdges) {
    put("IV2", "7");
    // Seen from B2, A2 is one column to the left. Run at A2, the same code reaches IV2 and gives
    // 7*2. The code lies in g_compile_buffer, so it must run before the next compile.
    const CompileResult left = compile_formula("A2*2", cell_at("B2"));
    ASSERT_TRUE(left.ok);
    run_code(g_compile_buffer.data(), left.length, cell_at("A2"));
    EXPECT_EQ(shown(pop_real()), "14");

    fresh();
    put("A2048", "3");
    const CompileResult up = compile_formula("A1*2", cell_at("A2"));
    ASSERT_TRUE(up.ok);
    run_code(g_compile_buffer.data(), up.length, cell_at("A1"));
    EXPECT_EQ(shown(pop_real()), "6");
}

// The run loop holds the top of the stack and combines an operand with the
// +, - or * after it at once. Random formulas over operands of every kind
// (specials, edges of the stored form, a damaged Integer cell of -32768,
// labels, blanks, destroyed references, ranges where values belong) must
// give what the table's handlers give working on the stack alone, item by
// item, and the same errors.
class HeldTopTest : public EvalTest {
protected:
    using Bytes = std::vector<uint8_t>;

    static constexpr uint64_t kStoredEdges[] = {
        0x7FEFFFFFFFFFFFFF, 0xFFEFFFFFFFFFFFFF,   // the largest magnitudes
        0x0010000000000000, 0x8010000000000001,   // the smallest normal ones
        0x0000000000000001, 0x8000000000000000,   // a subnormal and -0 read as zero
        0x7FF8000000000000, 0xFFF0000000000001,   // ERR and NA with fractions
        0x3FF0000000000000, 0xBFF8000000000000, 0x3FB999999999999A, 0x40DFFFC000000000,
        0x7FE0000000000000, 0x0350000000000000, 0xC0E0000000000000,   // 2^1023, 2^-970, -32768
    };

    // A1.. the cells operands read: every kind of cell.
    static constexpr int kCells = 24;
    // Fills 24 rows, which kCells must match: 6 integers, the 15 stored edges, a label, a blank
    // and a formula. With a longer edge list and the same kCells, the last rows would no longer be
    // drawn as operands.
    static void fill_cells() {
        int row = 0;
        auto next = [&row] { return CellRef{0, uint16_t(row++)}; };
        for (int16_t n : {int16_t(-32768), int16_t(32767), int16_t(-32767), int16_t(0), int16_t(1), int16_t(-3)}) {
            const CellRef cell = next();
            CellSlot slot = new_cell(cell, CellType::Integer, 0);
            slot.content = uint16_t(n);
            put_slot(cell, slot);
        }
        // The bits go straight into the block, since storing a number through the stack could
        // change unusual patterns before a formula reads them.
        for (uint64_t bits : kStoredEdges)
            write_stored(new_cell(next(), CellType::Number, kNumberBlockBytes).block(), bits);
        store_label(next(), "'x");
        next();   // a blank
        const uint8_t na[] = {uint8_t(Op::FN_NA), uint8_t(Op::END)};
        // The formula's value is written by hand, so the cell reads as NA without a recalculation.
        write_stored(store_formula(next(), na, 2), kStoredNa);
    }

    // Appends the low byte first: 0x7FFF becomes FF 7F.
    static void word(Bytes& code, uint16_t w) {
        code.push_back(uint8_t(w));
        code.push_back(uint8_t(w >> 8));
    }

    // A random value-giving expression in postfix; depth limits its nesting.
    static void expression(Bytes& code, std::mt19937& random, int depth) {
        // Above depth 0, 6 of 16 picks give a leaf, 2 a unary operator, 1 a list function and 7 a
        // binary operator. At depth 0 a leaf is forced, which ends the recursion.
        const int pick = int(random() % 16);
        if (depth == 0 || pick < 6) {
            const int leaf = int(random() % 20);
            if (leaf < 12) {
                code.push_back(uint8_t(Op::CELLREF));
                // Column and row are absolute words, so the operand names the same cell in both
                // runs, although one has its origin at B1 and the other at A1.
                word(code, 0);
                word(code, uint16_t(random() % kCells));
            } else if (leaf < 14) {
                code.push_back(uint8_t(Op::CONST16));
                const uint16_t constants[] = {0x8000, 0x7FFF, 0xFFFF, 0, 2};
                word(code, constants[random() % 5]);
            } else if (leaf < 18) {
                code.push_back(uint8_t(Op::CONST8));
                const uint64_t bits = kStoredEdges[random() % std::size(kStoredEdges)];
                for (int i = 0; i < 8; ++i) code.push_back(uint8_t(bits >> (8 * i)));
            } else if (leaf < 19) {
                code.push_back(uint8_t(Op::CELLREF));
                word(code, kDestroyedWord);
                word(code, kDestroyedWord);
            } else {
                code.push_back(uint8_t(Op::RANGEREF));
                for (uint16_t w : {uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(kCells - 1)}) word(code, w);
            }
            return;
        }
        if (pick < 8) {
            expression(code, random, depth - 1);
            const Op unary[] = {Op::NEG, Op::PAREN, Op::UPLUS, Op::NOT};
            code.push_back(uint8_t(unary[random() % 4]));
            return;
        }
        if (pick == 8) {   // a list function over values and the cells as a range
            const int n = 1 + int(random() % 3);
            for (int i = 0; i < n; ++i) {
                if (random() % 2) {
                    code.push_back(uint8_t(Op::RANGEREF));
                    const uint16_t first = uint16_t(random() % kCells), last = uint16_t(random() % kCells);
                    for (uint16_t w : {uint16_t(0), first, uint16_t(0), last}) word(code, w);
                } else {
                    expression(code, random, depth - 1);
                }
            }
            const Op lists[] = {Op::FN_SUM, Op::FN_COUNT, Op::FN_MIN, Op::FN_AVG};
            code.push_back(uint8_t(lists[random() % 4]));
            code.push_back(uint8_t(n));
            return;
        }
        expression(code, random, depth - 1);
        expression(code, random, depth - 1);
        // ADD and MUL stand twice to be drawn more often, as the run loop treats them specially
        // when an operand comes just before.
        const Op binary[] = {Op::ADD, Op::ADD, Op::SUB, Op::MUL, Op::MUL, Op::DIV, Op::EQ, Op::LT, Op::AND};
        code.push_back(uint8_t(binary[random() % std::size(binary)]));
    }

    // The code item by item, each on the stack through its handler.
    static void run_on_the_stack(const Bytes& code) {
        // Nothing here compares pc with the end of the code, so the code must have whole operands
        // and a final END, as the random formulas do.
        CodeRun run{code.data(), code.data() + code.size(), {0, 0}, {0, 0}};
        for (;;) {
            const Op op = Op(*run.pc++);
            auto operand = [&run](int bytes) {
                const uint8_t* p = run.pc;
                run.pc += bytes;
                return p;
            };
            switch (op) {
            case Op::END: return;
            case Op::CONST16: push_int(int16_t(code_word(operand(2)))); break;
            case Op::CONST8: push_stored(operand(8)); break;
            case Op::CELLREF: {
                const uint8_t* p = operand(4);
                // This test must come before decode_cell, which would otherwise take the mark of a
                // destroyed reference for an address.
                if (code_word(p) == kDestroyedWord) push_err();
                else cell_value(decode_cell(code_word(p), code_word(p + 2), run.origin));
                break;
            }
            case Op::RANGEREF: {
                const uint8_t* p = operand(8);
                push_range({code_word(p), code_word(p + 2), code_word(p + 4), code_word(p + 6)});
                break;
            }
            case Op::PAREN:
            // Both leave their operand on the stack as it is.
            case Op::UPLUS: break;
            case Op::NEG: op_neg(run); break;
            case Op::NOT: op_not(run); break;
            case Op::ADD: op_add(run); break;
            case Op::SUB: op_sub(run); break;
            case Op::MUL: op_mul(run); break;
            case Op::DIV: op_div(run); break;
            case Op::EQ: op_eq(run); break;
            case Op::LT: op_lt(run); break;
            case Op::AND: op_and(run); break;
            // The switch does not read the count byte after a list opcode; the handler must take
            // it through run and move pc past it, or it would be run as the next opcode.
            case Op::FN_SUM: op_sum(run); break;
            case Op::FN_COUNT: op_count(run); break;
            case Op::FN_MIN: op_min(run); break;
            case Op::FN_AVG: op_avg(run); break;
            // An opcode newly added to expression needs a case here as well.
            default: FAIL() << "no such item in these formulas";
            }
        }
    }

    // On an error the value stays 0, because both runs assign it last. Two failed runs are
    // therefore equal when their errors are.
    struct Outcome {
        std::optional<Err> error;
        uint64_t value = 0;   // stored, as the record keeps it
        bool operator==(const Outcome&) const = default;
    };

    static Outcome by_the_run_loop(const Bytes& code) {
        Outcome o;
        o.error = raised([&] {
            // The record goes to B1, outside column A, so that storing it leaves the operand cells
            // alone.
            const Location record = store_formula({1, 0}, code.data(), uint16_t(code.size()));
            evaluate_formula_cell(record);
            o.value = read_stored(record);
        });
        return o;
    }

    static Outcome by_the_handlers(const Bytes& code) {
        Outcome o;
        o.error = raised([&] {
            // An earlier formula that raised an error may have left entries behind.
            reset_number_stack();
            run_on_the_stack(code);
            // Leftover or missing values must raise the same error here as in the evaluator, or
            // the outcomes would differ for that reason alone.
            if (stack_depth() != 1) computation_error();
            uint8_t bytes[8];
            pop_stored(bytes);
            std::memcpy(&o.value, bytes, 8);
        });
        return o;
    }
};

TEST_F(HeldTopTest, RandomFormulasGiveWhatTheStackAloneGives) {
    fill_cells();
    std::mt19937 random(2024);
    for (int trial = 0; trial < 20000; ++trial) {
        Bytes code;
        // Now and then a right-leaning chain as deep as the stack, or deeper.
        const int chain = trial % 8 == 0 ? 56 + int(random() % 8) : 0;
        // The leaves wait on the stack while the expression after them is evaluated. With room for
        // 61 entries, 60 leaves and a one-entry expression just fit, and 61 leaves overflow, so
        // both sides of the limit are met.
        for (int i = 0; i < chain; ++i) expression(code, random, 0);
        expression(code, random, 1 + int(random() % 7));
        // One binary operator for each waiting leaf brings the stack back to a single value.
        for (int i = 0; i < chain; ++i) {
            const Op binary[] = {Op::ADD, Op::SUB, Op::MUL, Op::DIV, Op::LT};
            code.push_back(uint8_t(binary[random() % std::size(binary)]));
        }
        code.push_back(uint8_t(Op::END));
        const Outcome expected = by_the_handlers(code);
        const Outcome got = by_the_run_loop(code);
        // The bytes are printed so that a failing formula can be run by itself; the fixed seed
        // also brings it back at the same trial.
        ASSERT_EQ(got.error, expected.error) << testing::PrintToString(code);
        ASSERT_EQ(got.value, expected.value) << testing::PrintToString(code);
    }
}

}  // namespace
}  // namespace clc
