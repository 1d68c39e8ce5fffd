/*
 * Checks which records of an input range satisfy a criteria range. Preparing the criteria pairs
 * columns whose field names agree; a record is then tested against the condition rows, and the
 * searches walk up or down to the nearest matching row. Each test first puts its cells on the
 * sheet, because the prepared criteria work on ranges of it. Rows passed to the searches count
 * from zero, while matching_rows reports them as numbered on the sheet.
 */
#include "formula/criteria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/eval_fixture.h"

namespace clc {
namespace {

// The corners are taken as given and not sorted, so the upper left one has to come first.
CellRange range_of(const char* first, const char* last) {
    const CellRef a = cell_at(first), b = cell_at(last);
    return {a.col, a.row, b.col, b.row};
}

class CriteriaTest : public EvalTest {
protected:
    static Criteria prepared(const char* input_first, const char* input_last, const char* crit_first,
                             const char* crit_last) {
        std::optional<Criteria> c = prepare_criteria(range_of(input_first, input_last), range_of(crit_first, crit_last));
        EXPECT_TRUE(c.has_value());
        // Hands back empty criteria after the failure noted above, so the test goes on instead of
        // reading an empty optional.
        return c.value_or(Criteria{});
    }
    // The rows found walking down from the field-name row.
    static std::vector<int> matching_rows(const Criteria& c) {
        std::vector<int> rows;
        // next_match looks below the row it is given, so the walk can start on the field names and
        // feed each hit back in. The 1 added turns the zero-based row into the sheet's number.
        for (uint16_t r = c.input.first_row; (r = next_match(c, r)) != kNoMatch;) rows.push_back(r + 1);
        return rows;
    }
};

struct MatchCase {
    const char* condition;   // nullptr: blank
    const char* value;       // nullptr: blank
    bool matches;
};

// One field, one record in A2 and one condition in C2.
TEST_F(CriteriaTest, ConditionsAgainstFieldValues) {
    // A text condition is a pattern that minds case; what follows * is ignored, so A*xyz accepts
    // Ab. A leading ~ reverses the match but still wants a label, so 5 and a blank fail. Against
    // the number 0, blanks and labels count as zero. A formula such as +A2>3 is judged by its
    // truth, not by comparing its result with the field: 4 passes although the formula yields 1.
    const MatchCase cases[] = {
        {"'A*", "'Apple", true},    {"'A*", "'A", true},       {"'A*", "'apple", false},
        {"'A*", "5", false},        {"'~A*", "'apple", true},  {"'~A*", "5", false},
        {"'~A*", "'Apple", false},  {"'~A*", nullptr, false},  {"'A?C", "'ABC", true},
        {"'A?C", "'AC", false},     {"'A?C", "'ABCD", false},  {"'abc", "'ABC", false},
        {"'A*xyz", "'Ab", true},    {"'*", "'", true},         {"'?", "'", false},
        {"'AB", "'A", false},       {"'A", "'AB", false},      {"\"A", "^A", true},
        {"0", nullptr, true},       {"0", "'x", true},         {"0", "0", true},
        {"0", "1", false},          {"2.5", "+5/2", true},     {"'5", "5", false},
        {nullptr, "'x", true},      {nullptr, nullptr, true},
        {"@ERR", "1", false},       {"@NA", "1", true},        {"+A2>3", "4", true},
        {"+A2>3", "3", false},      {"+A2>$E$1", "4", false},  {"+A2>$E$1", "6", true},
    };
    for (const MatchCase& m : cases) {
        // Each case needs an empty sheet, since a null value or condition stands for a cell left
        // blank.
        fresh();
        put("A1", "'F");
        put("C1", "'F");
        put("E1", "5");
        if (m.value) put("A2", m.value);
        if (m.condition) put("C2", m.condition);
        // Conditions and values may be formulas, such as +5/2, whose results must be there before
        // the match.
        recalc();
        const Criteria c = prepared("A1", "A2", "C1", "C2");
        // Row 1 counted from zero is the record in A2.
        EXPECT_EQ(record_matches(c, 1), m.matches)
            << (m.condition ? m.condition : "blank") << " / " << (m.value ? m.value : "blank");
    }
}

TEST_F(CriteriaTest, FieldNamesPairWithoutRegardToCase) {
    put("A1", "'Amount");
    put("B1", "5");         // not a label: takes no part
    put("C1", "'Name");
    put("E1", "'NAME");
    put("F1", "'AMOUNT");
    put("G1", "'amount");   // only the first column of a name pairs
    const FieldPairs p = build_field_pairs(range_of("A1", "C9"), range_of("E1", "G2"));
    // Stops the test if a pair is missing, before the entries are looked at; they follow the order
    // of the input columns, A and then C.
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.pairs[0].input_col, 0);
    EXPECT_EQ(p.pairs[0].other_col, 5);
    EXPECT_EQ(p.pairs[1].input_col, 2);
    EXPECT_EQ(p.pairs[1].other_col, 4);
}

//      A      B
//  1   NAME   QTY
//  2   A      1
//  3   B      5
//  4   A      5
//  5   C      2
class CriteriaRows : public CriteriaTest {
protected:
    // Lays out the table above, with the two field names repeated in D1 and E1; the tests add
    // their conditions below those.
    void SetUp() override {
        CriteriaTest::SetUp();
        const char* names[] = {"'NAME", "'A", "'B", "'A", "'C"};
        const char* qty[] = {"'QTY", "1", "5", "5", "2"};
        for (int r = 0; r < 5; ++r) {
            put("A" + std::to_string(r + 1), names[r]);
            put("B" + std::to_string(r + 1), qty[r]);
        }
        put("D1", "'NAME");
        put("E1", "'QTY");
    }
};

TEST_F(CriteriaRows, ConditionsInARowAreJoinedByAndRowsByOr) {
    put("D2", "'A");
    put("E3", "5");
    // Row 2 of the criteria accepts records 2 and 4 by name, row 3 accepts 3 and 4 by quantity.
    // The blank cells D3 and E2 ask for nothing.
    EXPECT_EQ(matching_rows(prepared("A1", "B5", "D1", "E3")), (std::vector<int>{2, 3, 4}));
    put("E2", "5");
    // The range now ends at row 2, so E3 no longer counts and both conditions must hold in one
    // record.
    EXPECT_EQ(matching_rows(prepared("A1", "B5", "D1", "E2")), (std::vector<int>{4}));
}

TEST_F(CriteriaRows, OneRowMatchesNothingAndARowWithoutPairsEverything) {
    // With field names alone there is no condition row that a record could satisfy.
    EXPECT_EQ(matching_rows(prepared("A1", "B5", "D1", "E1")), (std::vector<int>{}));
    put("G1", "'OTHER");
    put("G2", "'zzz");
    // OTHER is not a field of the input, so the condition under it is never applied and the row
    // lets each record through.
    EXPECT_EQ(matching_rows(prepared("A1", "B5", "G1", "G2")), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(CriteriaRows, SearchesStayBelowTheFieldNames) {
    put("D2", "'A");
    const Criteria c = prepared("A1", "B5", "D1", "D2");
    // The starting row itself is left out in both directions: from row 1, which matches, the
    // search down goes on to row 3, and from row 3 the search up finds row 1.
    EXPECT_EQ(next_match(c, 1), 3);
    EXPECT_EQ(next_match(c, 3), kNoMatch);
    EXPECT_EQ(previous_match(c, 4), 3);
    EXPECT_EQ(previous_match(c, 3), 1);
    EXPECT_EQ(previous_match(c, 1), kNoMatch);
    // The heading now satisfies the condition, so a search that ran up into row 0 would return it.
    put("A1", "'A");   // the field-name row is never a record
    EXPECT_EQ(previous_match(c, 1), kNoMatch);
}

TEST_F(CriteriaTest, UndefinedRangesCannotBePrepared) {
    EXPECT_FALSE(prepare_criteria(CellRange{}, range_of("A1", "A2")).has_value());
    EXPECT_FALSE(prepare_criteria(range_of("A1", "A2"), CellRange{}).has_value());
}

TEST_F(CriteriaTest, ThirtyTwoFieldsAtMost) {
    // One column more than the limit, A to AG, with the same names in rows 1 and 10 so that each
    // column finds a partner.
    for (int i = 0; i < 33; ++i) {
        const std::string name = "'F" + std::to_string(i);
        put(cell_name({uint16_t(i), 0}), name.c_str());
        put(cell_name({uint16_t(i), 9}), name.c_str());
    }
    // AF is the 32nd column, so this range just fits; the next one, up to AG, makes a 33rd pair
    // and raises the error.
    EXPECT_EQ(build_field_pairs(range_of("A1", "AF1"), range_of("A10", "AF10")).count, 32);
    EXPECT_EQ(raised([] { build_field_pairs(range_of("A1", "AG1"), range_of("A10", "AG10")); }),
              Err::TooManyFields);
}

}  // namespace
}  // namespace clc
