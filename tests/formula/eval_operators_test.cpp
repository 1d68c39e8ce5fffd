#include <gtest/gtest.h>

#include "eval_fixture.h"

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
    recalc();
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

TEST_F(EvalOperators, ComparisonsOrderSignsThenMagnitudes) {
    expect_values({
        {"1=1", "1"},       {"1<>1", "0"},      {"-1<1", "1"},     {"-2<-1", "1"},
        {"-1<-2", "0"},     {"0.5>0.25", "1"},  {"2<=2", "1"},     {"3>=4", "0"},
        {"0=-0", "1"},      {"1E99>1E-99", "1"},
    });
}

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

}  // namespace
}  // namespace clc
