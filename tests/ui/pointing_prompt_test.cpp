// The range prompt: its start modes, pointing, typed addresses and names,
// and the NAME key's list.
#include <optional>
#include <string>

#include "support/names.h"
#include "sheet/worksheet_settings.h"
#include "ready_fixture.h"
#include "ui/range_prompt.h"

namespace clc {
namespace {

using test::at;
using test::pointer;
using test::put_pointer;
using test::ReadyTest;

// Corners are kept in the order given, column before row, so a test must name the top-left corner
// first to match a sorted result.
CellRange range_of(const char* first, const char* last) {
    CellRef a = at(first), b = at(last);
    return {a.col, a.row, b.col, b.row};
}

// What one prompt ended with.
enum class Ended { Range, Cancelled, Error, KeysUsedUp };

// The record member is both input and output of the prompt: it holds the remembered range going in
// and the chosen one coming out. It carries over from one ask() to the next, so tests set it again
// wherever the starting range matters.
class RangePromptTest : public ReadyTest {
protected:
    // Runs the prompt from (0, 1) with the pointer on `at_cell`.
    Ended ask(std::string_view keys, StartMode mode, const char* at_cell = "A1") {
        // The script is loaded before the prompt starts, and the screen is redrawn after the
        // pointer moves so that the prompt begins on a display that agrees with it. The two
        // exceptions become results, which lets a test look at the screen after the keys run out
        // in mid-prompt.
        type(keys);
        put_pointer(at_cell);
        update_screen();
        set_output_position(0, 1);
        try {
            return range_prompt("Enter range: ", record, mode) ? Ended::Range : Ended::Cancelled;
        } catch (const ResumeMainLoop&) {
            return Ended::Error;
        } catch (const KeyScriptEnded&) {
            return Ended::KeysUsedUp;
        }
    }

    // Highlighted cells of a screen row from one screen column to another, as '#'.
    static std::string lit(int r, int from, int to) {
        // Both ends are included, so lit(r, 4, 45) gives 42 characters.
        std::string s;
        for (int c = from; c <= to; ++c) s += g_screen.cells[r * kWidth + c].highlight ? '#' : '.';
        return s;
    }

    CellRange record;
};

TEST_F(RangePromptTest, PointedRangeComesBackSorted) {
    // The period anchors at C3 and the arrows move the other corner to A1. The result is still
    // A1..C3, with the smaller column and row first.
    EXPECT_EQ(ask(".{UP}{UP}{LEFT}{LEFT}~", StartMode::Cell, "C3"), Ended::Range);
    EXPECT_EQ(record, range_of("A1", "C3"));
    EXPECT_EQ(pointer(), at("C3"));

    record = pointer_range();
    // Range mode starts out anchored at the pointer, so the same range results without a period.
    EXPECT_EQ(ask("{UP}{UP}{LEFT}{LEFT}~", StartMode::Range, "C3"), Ended::Range);
    EXPECT_EQ(record, range_of("A1", "C3"));

    record = {};
    EXPECT_EQ(ask("{DOWN}~", StartMode::Cell, "C3"), Ended::Range);
    EXPECT_EQ(record, range_of("C4", "C4"));
}

TEST_F(RangePromptTest, StartModesShowTheirRange) {
    record = pointer_range();
    ask("{DOWN}", StartMode::Range, "B2");
    EXPECT_EQ(row(1), "Enter range: B2..B3");

    ask("{DOWN}", StartMode::Cell, "B2");
    EXPECT_EQ(row(1), "Enter range: B3");

    // No remembered range: every mode is the cell mode.
    record = {};
    // An empty record stands for no remembered range, so nothing is anchored and only B3 is shown.
    ask("{DOWN}", StartMode::Range, "B2");
    EXPECT_EQ(row(1), "Enter range: B3");
}

TEST_F(RangePromptTest, PreviousRangeThenEscapeTwice) {
    record = range_of("B2", "D5");
    ask("", StartMode::PreviousRange);
    EXPECT_EQ(row(1), "Enter range: B2..D5");
    EXPECT_EQ(row(0).substr(0, 4), "D5: ");
    // B2..D5: screen columns 13 to 39 on the screen rows of rows 2 to 5.
    const std::string b_to_d = std::string(9, '.') + std::string(27, '#') + std::string(6, '.');
    // Column A fills the first 9 cells, B to D the next 27, and 6 remain. Sheet row 1 is on screen
    // row 4, so rows 5 and 8 show sheet rows 2 and 5, while row 9 shows row 6 and stays dark.
    EXPECT_EQ(lit(5, 4, 45), b_to_d);
    EXPECT_EQ(lit(8, 4, 45), b_to_d);
    EXPECT_EQ(lit(9, 4, 45), std::string(42, '.'));

    // The first ESC drops the anchor and goes to the first corner, B2; a second one cancels and
    // leaves the record as it was.
    ask("{ESC}", StartMode::PreviousRange);
    EXPECT_EQ(row(1), "Enter range: B2");
    EXPECT_EQ(row(0).substr(0, 4), "B2: ");
    EXPECT_EQ(lit(5, 4, 45), std::string(9, '.') + std::string(9, '#') + std::string(24, '.'));
    EXPECT_EQ(lit(8, 4, 45), std::string(42, '.'));

    record = range_of("B2", "D5");
    EXPECT_EQ(ask("{ESC}{ESC}", StartMode::PreviousRange), Ended::Cancelled);
    EXPECT_EQ(record, range_of("B2", "D5"));
    EXPECT_EQ(pointer(), at("A1"));

    // A single remembered cell starts unanchored on it.
    record = range_of("C2", "C2");
    EXPECT_EQ(ask("{RIGHT}~", StartMode::PreviousRange), Ended::Range);
    EXPECT_EQ(record, range_of("D2", "D2"));
}

TEST_F(RangePromptTest, PeriodWalksTheCorners) {
    const char* corners[] = {"B5: ", "B2: ", "D2: ", "D5: "};
    std::string keys;
    for (const char* corner : corners) {
        // The keys grow by one period each time round, so pass n presses it n times. From D5 the
        // free corner goes to B5, B2, D2 and back to D5, clockwise round the range.
        keys += ".";
        record = range_of("B2", "D5");
        ask(keys, StartMode::PreviousRange);
        EXPECT_EQ(row(0).substr(0, 4), corner) << keys;
    }
    record = range_of("B2", "D5");
    EXPECT_EQ(ask("....~", StartMode::PreviousRange), Ended::Range);
    EXPECT_EQ(record, range_of("B2", "D5"));
    record = range_of("B2", "D5");
    // One period makes B5 the free corner and D2 the fixed one, so moving up shortens the range
    // from row 5 to row 4.
    EXPECT_EQ(ask(".{UP}~", StartMode::PreviousRange), Ended::Range);
    EXPECT_EQ(record, range_of("B2", "D4"));   // B5 moved up to B4; D2 stays
}

TEST_F(RangePromptTest, TypedAddresses) {
    struct Case { const char* keys; Ended ended; CellRange range; };
    const Case cases[] = {
        {"B5.A1~", Ended::Range, range_of("A1", "B5")},
        {"b5...a1~", Ended::Range, range_of("A1", "B5")},
        {"$C$7~", Ended::Range, range_of("C7", "C7")},
        {"SALES~", Ended::Range, range_of("C1", "C4")},
        {"ZZ1~~", Ended::Error, range_of("E5", "E5")},
        {"A1 ~~", Ended::Error, range_of("E5", "E5")},
        {"A1.~~", Ended::Error, range_of("E5", "E5")},
        {"Q{ESC}{ESC}{DOWN}~", Ended::Range, range_of("A2", "A2")},   // ESC in the editor: pointing again
    };
    // Columns and rows count from 0, so {2, 0, 2, 3} is C1..C4.
    test::define_range_name("SALES", {2, 0, 2, 3});
    for (const Case& c : cases) {
        // E5 is a marker no valid entry produces; finding it afterwards shows that a refused
        // address left the record alone. The second ENTER in the error cases is there for the
        // error message, which waits for a key.
        record = range_of("E5", "E5");
        EXPECT_EQ(ask(c.keys, StartMode::Cell), c.ended) << c.keys;
        EXPECT_EQ(record, c.range) << c.keys;
        EXPECT_EQ(pointer(), at("A1")) << c.keys;
    }
    // The name is removed before the test ends, so SALES is gone from the table for later prompts.
    reset_names(g_range_names);
    EXPECT_EQ(take_last_error().number, Err::IllegalAddress);
}

TEST_F(RangePromptTest, NameKeyChoosesFromTheList) {
    test::define_range_name("TOTALS", {1, 1, 1, 9});

    EXPECT_EQ(ask("{NAME}~", StartMode::Cell), Ended::Range);
    EXPECT_EQ(record, range_of("B2", "B10"));
    EXPECT_EQ(row(1), "Enter range: TOTALS");

    // A key that leaves the list starts a typed address.
    EXPECT_EQ(ask("{NAME}D4~", StartMode::Cell), Ended::Range);
    EXPECT_EQ(record, range_of("D4", "D4"));

    // ESC in the list: pointing again.
    EXPECT_EQ(ask("{NAME}{ESC}{DOWN}~", StartMode::Cell), Ended::Range);
    EXPECT_EQ(record, range_of("A2", "A2"));

    reset_names(g_range_names);
    // With the names gone the first ENTER only beeps. ESC then returns to pointing, and the last
    // ENTER accepts the pointer's cell, A1.
    EXPECT_EQ(ask("{NAME}~{ESC}~", StartMode::Cell), Ended::Range);
    EXPECT_EQ(record, range_of("A1", "A1"));
    EXPECT_EQ(beeps(), 1);   // ENTER with no name to choose
}

TEST_F(RangePromptTest, PointerAndScrollComeBack) {
    record = pointer_range();
    // Each page is 20 rows, so row 2 becomes 42, and the sideways page goes to I, the first column
    // beyond A to H. The anchor stays at B2 although it has scrolled out of view.
    EXPECT_EQ(ask("{PGDN}{PGDN}{TAB}~", StartMode::Range, "B2"), Ended::Range);
    EXPECT_EQ(record, range_of("B2", "I42"));
    EXPECT_EQ(pointer(), at("B2"));
    EXPECT_EQ(current_window().top_row, 0);
    EXPECT_EQ(current_window().left_column, 0);
    EXPECT_EQ(row(5).substr(0, 1), "2");
}

TEST_F(RangePromptTest, HelpLightsTheRangeAgain) {
    g_key_hooks.show_help = [] {};
    record = pointer_range();
    ask("{RIGHT}{HELP}", StartMode::Range);
    // The keys run out after help returns, so this is the screen as help left it: 18 lit cells for
    // A1 and B1, then 4 dark ones of C1.
    EXPECT_EQ(lit(4, 4, 25), std::string(18, '#') + "....");
}

}  // namespace
}  // namespace clc
