/*
 * Looks up keys in a small vertical and a small horizontal table and checks which entry is
 * returned. A lookup walks the keys from the start, stops at the first one greater than x and
 * answers from the entry before it, moved by the offset. The tests that change keys overwrite
 * cells of the table SetUp made.
 */
#include <gtest/gtest.h>

#include <string>

#include "eval_fixture.h"

namespace clc {
namespace {

struct EvalCase {
    const char* text;
    const char* value;
};

// Keys 1, 3, 5 down A1..A3 with 10, 30, 50 beside them, and the same
// across A5..C5 with the values in row 6.
class EvalLookup : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        const char* keys[] = {"1", "3", "5"};
        const char* values[] = {"10", "30", "50"};
        const char* across[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            put("A" + std::to_string(i + 1), keys[i]);
            put("B" + std::to_string(i + 1), values[i]);
            put(std::string(across[i]) + "5", keys[i]);
            put(std::string(across[i]) + "6", values[i]);
        }
    }
    void expect_values(std::initializer_list<EvalCase> cases) {
        for (const EvalCase& c : cases) EXPECT_EQ(eval(c.text, "H1"), c.value) << c.text;
    }
};

// For x = 4 the walk passes 1 and 3 and stops at 5, so row 2 answers: 30 at offset 1, the key 3
// itself at offset 0. Below the first key there is no entry to take.
TEST_F(EvalLookup, VerticalTakesTheLastKeyNotAboveX) {
    expect_values({
        {"@VLOOKUP(4,A1..B3,1)", "30"},
        {"@VLOOKUP(0.5,A1..B3,1)", "ERR"},
        {"@VLOOKUP(9,A1..B3,1)", "50"},
        {"@VLOOKUP(3,A1..B3,1)", "30"},
        {"@VLOOKUP(1,A1..B3,1)", "10"},
        {"@VLOOKUP(4,A1..B3,0)", "3"},
        {"@VLOOKUP(4,A1..B3,1.9)", "30"},   // the offset is truncated
        {"@VLOOKUP(4,B3..A1,1)", "30"},     // corners in either order
    });
}

TEST_F(EvalLookup, HorizontalWalksTheFirstRow) {
    expect_values({
        {"@HLOOKUP(4,A5..C6,1)", "30"},
        {"@HLOOKUP(0.5,A5..C6,1)", "ERR"},
        {"@HLOOKUP(9,A5..C6,1)", "50"},
        {"@HLOOKUP(5,A5..C6,0)", "5"},
        {"@HLOOKUP(5,A5..C6,2)", "ERR"},
    });
}

// Cut to 16 bits, 65536 would become offset 0 and find a key, so the range has to be checked on
// the full number.
TEST_F(EvalLookup, ArgumentsOfTheWrongKindOrOutOfRangeGiveErr) {
    expect_values({
        {"@VLOOKUP(4,A1..B3,2)", "ERR"},
        {"@VLOOKUP(4,A1..B3,-1)", "ERR"},
        {"@VLOOKUP(4,A1..B3,65536)", "ERR"},
        {"@VLOOKUP(4,A1..B3,-65535)", "ERR"},  // not wrapped round to 1
        {"@HLOOKUP(4,A1..B3,-65535)", "ERR"},
        {"@VLOOKUP(4,7,1)", "ERR"},
        {"@VLOOKUP(A1..A2,A1..B3,1)", "ERR"},
        {"@VLOOKUP(4,A1..B3,A1..A2)", "ERR"},
        {"@VLOOKUP(@NA,A1..B3,@ERR)", "NA"},
        {"@VLOOKUP(4,A1..B3,@ERR)", "ERR"},
    });
}

TEST_F(EvalLookup, TheWalkStopsAtTheFirstGreaterKey) {
    put("A2", "7");   // keys 1, 7, 5: 5 is never reached
    // For 5 the walk stops at 7 and falls back to row 1; for 9 no key is greater, so the last row
    // answers.
    expect_values({{"@VLOOKUP(5,A1..B3,1)", "10"}, {"@VLOOKUP(9,A1..B3,1)", "50"}});
}

TEST_F(EvalLookup, XIsComparedAtStoredPrecision) {
    put("A1", "0.1");
    put("A2", "0.2");
    // The stored 0.1 lies slightly above one tenth. An unrounded 1/10 would be less than the first
    // key and give ERR.
    expect_values({{"@VLOOKUP(1/10,A1..B3,1)", "10"}});
}

}  // namespace
}  // namespace clc
