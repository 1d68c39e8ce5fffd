#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace clc {
namespace {

struct EvalCase {
    const char* text;
    const char* value;
};

//      A          B        C
//  1   NAME       QTY      PRICE
//  2   Apple      5        10
//  3   apple      3        20
//  4   Banana     7
//  5   Avocado    none     40
// Criteria: E1..E2 NAME A*; F1..F2 QTY +B2>4; G1..G2 NAME (blank); I1..I2 NAME zzz.
class EvalDatabase : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        const char* rows[][3] = {
            {"'NAME", "'QTY", "'PRICE"}, {"'Apple", "5", "10"},   {"'apple", "3", "20"},
            {"'Banana", "7", nullptr},   {"'Avocado", "'none", "40"},
        };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r][c]) put(std::string(1, char('A' + c)) + std::to_string(r + 1), rows[r][c]);
        put("E1", "'NAME");
        put("E2", "'A*");
        put("F1", "'qty");
        put("F2", "+B2>4");
        put("G1", "'NAME");
        put("I1", "'NAME");
        put("I2", "'zzz");
    }
    void expect_values(std::initializer_list<EvalCase> cases) {
        for (const EvalCase& c : cases) EXPECT_EQ(eval(c.text, "J1"), c.value) << c.text;
    }
};

TEST_F(EvalDatabase, FunctionsOverTheSelectedRecords) {
    expect_values({
        {"@DSUM(A1..C5,2,E1..E2)", "50"},
        {"@DCOUNT(A1..C5,1,E1..E2)", "2"},   // a label field counts, as 0
        {"@DAVG(A1..C5,2,E1..E2)", "25"},
        {"@DMIN(A1..C5,1,E1..E2)", "0"},
        {"@DMAX(A1..C5,2,E1..E2)", "40"},
        {"@DVAR(A1..C5,1,E1..E2)", "6.25"},
        {"@DSTD(A1..C5,1,E1..E2)", "2.5"},
        {"@DSUM(A1..C5,0,E1..E2)", "0"},     // the names themselves are labels
    });
}

TEST_F(EvalDatabase, CriterionFormulasAreShiftedToEachRecord) {
    expect_values({{"@DSUM(A1..C5,1,F1..F2)", "12"}, {"@DCOUNT(A1..C5,0,F1..F2)", "2"}});
}

TEST_F(EvalDatabase, BlankFieldsAreSkippedAndEmptySelectionsFinishAsLists) {
    expect_values({
        {"@DCOUNT(A1..C5,2,G1..G2)", "3"},   // a blank criterion matches every record
        {"@DCOUNT(A1..C5,2,G1..H1)", "0"},   // a single row matches none
        {"@DSUM(A1..C5,2,I1..I2)", "0"},
        {"@DMIN(A1..C5,2,I1..I2)", "ERR"},
        {"@DMAX(A1..C5,2,I1..I2)", "ERR"},
        {"@DAVG(A1..C5,2,I1..I2)", "ERR"},
    });
}

TEST_F(EvalDatabase, ArgumentsOfTheWrongKindGiveErr) {
    expect_values({
        {"@DSUM(A1..C5,3,E1..E2)", "ERR"},
        {"@DSUM(A1..C5,-1,E1..E2)", "ERR"},
        {"@DSUM(A1..C5,-65535,E1..E2)", "ERR"},  // not wrapped round to 1
        {"@DSUM(A1..C5,1,7)", "ERR"},
        {"@DSUM(7,1,E1..E2)", "ERR"},
        {"@DSUM(A1..C5,E1..E2,E1..E2)", "ERR"},
        {"@DSUM(A1..C5,@NA,E1..E2)", "ERR"},
        {"@DCOUNT(A1..C5,1,E1..E2)+1", "3"},
    });
}

// A criterion that runs the same database function again would recurse
// without end; the number stack stops it.
TEST_F(EvalDatabase, ACriterionThatRecursesFillsTheNumberStack) {
    put("H1", "'QTY");
    put("H2", "+@DSUM($A$1..$C$5,1,$H$1..$H$2)>0");
    EXPECT_EQ(raised([] { eval("@DSUM(A1..C5,1,H1..H2)"); }), Err::NumberStackFull);
}

}  // namespace
}  // namespace clc
