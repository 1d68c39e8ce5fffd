/*
 * Evaluates typed formulas at A1 of a fresh sheet and compares each result as the short text
 * shown() makes of it. eval compiles the text, clears the number stack, runs the code and expects
 * exactly one entry left, so a function that takes the wrong number of entries fails here too.
 * Cells that a formula reads must be put before it runs.
 */
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "number/financial.h"

namespace clc {
namespace {

struct EvalCase {
    const char* text;
    const char* value;
};

class EvalFunctions : public EvalTest {
protected:
    void expect_values(std::initializer_list<EvalCase> cases) {
        for (const EvalCase& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
    }
};

// The two tests consume a special value and answer 0 or 1, where @ABS would pass it on:
// @ISERR(@NA) is 0, not NA.
TEST_F(EvalFunctions, SpecialValuesAndTheirTests) {
    expect_values({
        {"@NA", "NA"},           {"@ERR", "ERR"},         {"@TRUE", "1"},       {"@FALSE", "0"},
        {"@ISERR(@ERR)", "1"},   {"@ISERR(@NA)", "0"},    {"@ISERR(1/0)", "1"}, {"@ISERR(5)", "0"},
        {"@ISNA(@NA)", "1"},     {"@ISNA(@ERR)", "0"},    {"@ISNA(0)", "0"},
    });
}

TEST_F(EvalFunctions, IfTestsTheSignAndRoundsBothBranches) {
    expect_values({
        {"@IF(@NA,1,2)", "NA"},
        {"@IF(-0.0001,1,2)", "1"},
        {"@IF(0,1,2)", "2"},
        {"@IF(3,@ERR,2)", "ERR"},
        {"@IF(0,@ERR,2)", "2"},    // the branch not taken is evaluated but not passed on
        {"@IF(1,@NA,@ERR)", "NA"},
    });
    // The chosen value comes back at stored precision.
    EXPECT_EQ(eval("@IF(1,1/3,0)=1/3"), "0");
    // 0.5 is exact in the stored form, so rounding leaves it equal. 1/3 is not: the rounded branch
    // differs from the unrounded quotient beside it.
    EXPECT_EQ(eval("@IF(1,0.5,0)=0.5"), "1");
}

// The +1 in the last case shows that index and choices leave the stack and a single value replaces
// them.
TEST_F(EvalFunctions, ChooseCountsFromZeroAndTruncatesTheIndex) {
    expect_values({
        {"@CHOOSE(2,10,20,30)", "30"},
        {"@CHOOSE(0,10,20,30)", "10"},
        {"@CHOOSE(3,10,20,30)", "ERR"},
        {"@CHOOSE(-1,10,20)", "ERR"},
        {"@CHOOSE(1.9,10,20)", "20"},
        {"@CHOOSE(@NA,10,20)", "NA"},
        {"@CHOOSE(1,@ERR,20)", "20"},
        {"@CHOOSE(0,@ERR,20)", "ERR"},
        {"@CHOOSE(32768,10)", "ERR"},   // counts as negative
        {"@CHOOSE(65536,10)", "ERR"},
        {"@CHOOSE(-65535,10,20,30)", "ERR"},  // not wrapped round to 1
        {"@CHOOSE(0,7)+1", "8"},
    });
}

// Each opcode reaches its function in the number core; their arithmetic is
// tested there.
TEST_F(EvalFunctions, MathematicalFinancialAndDateFunctions) {
    // At a rate of 0.1, A1..A2 are worth 110/1.1 + 121/1.21 = 200, and B1..B2 come to -100 +
    // 110/1.1 = 0, which makes 0.1 their rate of return.
    put("A1", "110");
    put("A2", "121");
    put("B1", "-100");
    put("B2", "110");
    // Day 1 is 1 January 1900, and 1900 counts as a leap year, so day 60 is a 29th. 15 March 85 is
    // 85*365 + 22 leap days + 74 = 31121.
    expect_values({
        {"@ABS(-3)", "3"},                    {"@INT(-2.7)", "-2"},
        {"@SQRT(16)", "4"},                   {"@SQRT(-1)", "ERR"},
        {"@LOG(100)", "2"},                   {"@LN(1)", "0"},
        {"@ROUND(@PI,4)", "3.1416"},          {"@SIN(0)", "0"},
        {"@COS(0)", "1"},                     {"@TAN(0)", "0"},
        {"@ATAN(0)", "0"},                    {"@ROUND(@ATAN2(1,1),4)", "0.7854"},
        {"@ASIN(0)", "0"},                    {"@ACOS(1)", "0"},
        {"@EXP(0)", "1"},                     {"@MOD(7,3)", "1"},
        {"@ROUND(2.567,2)", "2.57"},          {"@ABS(@NA)", "NA"},
        {"@PMT(1000,0,10)", "100"},           {"@PV(100,0,10)", "ERR"},
        {"@ROUND(@FV(100,0.1,2),6)", "210"},  {"@ROUND(@PV(100,0.1,2),2)", "173.55"},
        {"@ROUND(@NPV(0.1,A1..A2),6)", "200"}, {"@NPV(0.1,A1..B2)", "ERR"},
        {"@ROUND(@IRR(0.1,B1..B2),6)", "0.1"}, {"@IRR(0.1,B1)", "ERR"},
        {"@DATE(85,3,15)", "31121"},          {"@DATE(0,13,1)", "ERR"},
        {"@DAY(60)", "29"},                   {"@MONTH(0)", "1"},
        {"@YEAR(73050)", "199"},              {"@DATE(@NA,1,1)", "NA"},
    });
}

TEST_F(EvalFunctions, TodayAndRandComeFromTheirSources) {
    set_today_clock(nullptr);
    EXPECT_EQ(eval("@TODAY"), "ERR");
    set_today_clock([] { return CalendarDate{85, 3, 15}; });
    EXPECT_EQ(eval("@TODAY"), "31121");
    set_today_clock(nullptr);
    EXPECT_EQ(eval("@RAND>=0#AND#@RAND<1"), "1");
}

}  // namespace
}  // namespace clc
