/*
 * Drives the titles and window commands on a fake 80 by 25 screen and checks both the window
 * fields and the text shown. A test places the pointer, gives a command, and calls update_screen
 * where it needs the screen redrawn. Row and column fields count from 0 while the screen shows
 * rows from 1, so top_row 1 is the row marked 2. Unsplit, the column letters are on screen row 3
 * and twenty worksheet rows follow on 4 to 23. Refused commands are recognised by the beep count,
 * which adds up within a test.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "ui/titles_windows.h"

namespace clc {
namespace {

using test::g_fake;
using test::label;
using test::number;
using test::point_at;

class TitlesWindowsTest : public test::DisplayTest {};

TEST_F(TitlesWindowsTest, BothTitlesFreezeWhatIsAboveAndLeftOfThePointer) {
    label("A1", "'Name");
    label("B1", "'Jan");
    point_at("B2");
    update_screen();
    titles_both();
    // A reference to the live window, so the checks after titles_clear see its new state.
    const DisplayWindow& w = current_window();
    // The pointer on B2 has one row above it and one column to its left, and scrolling starts just
    // past them.
    EXPECT_EQ(w.title_rows, 1);
    EXPECT_EQ(w.title_columns, 1);
    EXPECT_EQ(w.top_row, 1);
    EXPECT_EQ(w.left_column, 1);

    // Scrolling far right and down keeps row 1 and column A in place.
    point_at("M40");
    g_program.redraw_all = true;
    update_screen();
    // Column A takes one of the eight places, which leaves seven for G to M.
    EXPECT_EQ(shown(3), "        A        G        H        I        J        K        L        M");
    EXPECT_EQ(shown(4), "1   Name");
    // Row 1 holds the first of the twenty lines, so nineteen are left for rows 22 to 40.
    EXPECT_EQ(shown(5).substr(0, 2), "22");
    EXPECT_EQ(shown(23).substr(0, 2), "40");

    titles_clear();
    EXPECT_EQ(w.title_rows, 0);
    EXPECT_EQ(w.title_columns, 0);
    // Clearing hands the title's line back to the scrolling part: the top moves from 21 to 20, and
    // the left column from 6 (G) to 5 (F).
    EXPECT_EQ(w.top_row, 20);
    EXPECT_EQ(w.left_column, 5);
    EXPECT_EQ(g_fake.beeps(), 0);
    // With no titles left there is nothing to clear, hence the beep.
    titles_clear();
    EXPECT_EQ(g_fake.beeps(), 1);
}

TEST_F(TitlesWindowsTest, TitlesFillingTheWindowLeaveOneScrollingColumnCutAtItsEdge) {
    DisplayWindow& w = current_window();
    // The window has 72 columns for cells. A and B take 40 + 30 = 70 of them as titles, leaving
    // two for C, which is normally nine wide.
    w.column_widths[0] = 40;
    w.column_widths[1] = 30;
    label("A1", "'a");
    number("C1", 5);
    point_at("C1");
    titles_vertical();
    g_program.redraw_all = true;
    update_screen();
    EXPECT_EQ(shown(3), "                       A                                  B               C");
    EXPECT_EQ(shown(4), "1   a" + std::string(69, ' ') + "5");   // formatted in the two columns left

    // Without the titles A and B fill the window, and C is brought into view.
    titles_clear();
    // B now comes first: 30 for B and four columns of 9 make 66, and a further 9 would pass 72, so
    // F is the last one shown.
    update_screen();
    EXPECT_EQ(shown(3), "                  B                   C        D        E        F");
    EXPECT_EQ(shown(4), "1" + std::string(40, ' ') + "5");
}

TEST_F(TitlesWindowsTest, TitlesOnTheFirstRowOrColumnBeep) {
    point_at("A5");
    // A has no column to its left to freeze, so nothing is set. Row 5 does have four rows above
    // it, so the horizontal titles below succeed.
    titles_vertical();
    EXPECT_EQ(g_fake.beeps(), 1);
    EXPECT_EQ(current_window().title_columns, 0);
    titles_horizontal();
    EXPECT_EQ(current_window().title_rows, 4);
    EXPECT_EQ(current_window().first_title_row, 0);
    point_at("C5");
    titles_horizontal();   // the old titles are cleared first, then set again
    EXPECT_EQ(current_window().title_rows, 4);
    EXPECT_EQ(g_fake.beeps(), 1);
}

TEST_F(TitlesWindowsTest, HorizontalSplit) {
    point_at("A8");
    update_screen();
    window_horizontal();
    ASSERT_EQ(g_windows.split, Split::Horizontal);
    const DisplayWindow& upper = g_windows.windows[0];
    const DisplayWindow& lower = g_windows.windows[1];
    // Row 8 is the fourth-last check's split point: rows 1 to 7 stay above, the lower window's
    // column letters take one line, and 20 - 7 - 1 = 12 rows are left. The lower cells start at
    // screen row 4 + 7 + 1 = 12.
    EXPECT_EQ(upper.visible_rows, 7);
    // The upper window stays current, but row 8 now belongs to the lower one, so its pointer moves
    // up to row 7, index 6.
    EXPECT_EQ(upper.pointer_row, 6);
    EXPECT_EQ(lower.visible_rows, 12);
    EXPECT_EQ(lower.screen_row, 12);
    EXPECT_EQ(lower.top_row, 7);
    EXPECT_EQ(g_windows.current, 0);
    update_screen();
    EXPECT_EQ(shown(10), "7");
    EXPECT_EQ(shown(11), "        A        B        C        D        E        F        G        H");
    EXPECT_EQ(shown(12), "8");
    EXPECT_EQ(shown(23), "19");
    // Column 4 is where A starts, after the row numbers; row 10 is 4 + pointer row 6.
    EXPECT_TRUE(g_fake.lit(4, 10));   // the pointer, in the upper window

    window_key();
    update_screen();
    EXPECT_FALSE(g_fake.lit(4, 10));
    // The lower window's pointer is on row 8, the first row it shows.
    EXPECT_TRUE(g_fake.lit(4, 12));

    window_horizontal();   // already split
    EXPECT_EQ(g_fake.beeps(), 1);
    window_clear();
    update_screen();
    EXPECT_EQ(g_windows.current, 0);
    EXPECT_EQ(current_window().visible_rows, 20);
    // The line that held the second set of column letters shows a worksheet row again.
    EXPECT_EQ(shown(11), "8");
    EXPECT_EQ(shown(23), "20");
}

TEST_F(TitlesWindowsTest, HorizontalSplitOnTheFirstScrollingRowBeeps) {
    // Row 1 is the top row, so an upper window would have no rows.
    point_at("A1");
    window_horizontal();
    EXPECT_EQ(g_fake.beeps(), 1);
    EXPECT_EQ(g_windows.split, Split::None);
    EXPECT_EQ(current_window().visible_rows, 20);
}

TEST_F(TitlesWindowsTest, VerticalSplitWithSynchronisedScrolling) {
    // One label more than the twenty rows that fit, so the line brought in by the first scroll has
    // text to check.
    for (int r = 1; r <= 21; ++r) label("D" + std::to_string(r), "'d" + std::to_string(r));
    point_at("D1");
    update_screen();
    window_vertical();
    ASSERT_EQ(g_windows.split, Split::Vertical);
    const DisplayWindow& left = g_windows.windows[0];
    const DisplayWindow& right = g_windows.windows[1];
    // A to C at 9 each make 27. The right window's own row numbers take four more columns, so its
    // cells start at 4 + 27 + 4 = 35 and get 80 - 35 = 45, room for D to H.
    EXPECT_EQ(left.width, 27);
    // D now starts the right window, so the left pointer steps back to C, index 2.
    EXPECT_EQ(left.pointer_column, 2);
    EXPECT_EQ(right.screen_column, 35);
    EXPECT_EQ(right.width, 45);
    EXPECT_EQ(right.left_column, 3);
    EXPECT_EQ(right.visible_columns, 5);
    update_screen();
    EXPECT_EQ(shown(3), "        A        B        C            D        E        F        G        H");
    EXPECT_EQ(shown(4), "1                              1   d1");

    // Moving down past the bottom edge scrolls both windows.
    point_at("C21");
    scroll_one_row_up();
    EXPECT_EQ(left.top_row, 1);
    EXPECT_EQ(right.top_row, 1);
    EXPECT_EQ(shown(4), "2                              2   d2");
    EXPECT_EQ(shown(23), "21                             21  d21");

    window_unsync();
    scroll_one_row_up();
    // Without synchronising, just the current window, the left one, moves on.
    EXPECT_EQ(left.top_row, 2);
    EXPECT_EQ(right.top_row, 1);

    window_sync();
    update_screen();
    // The right window catches up from 1 to 2 before any further scroll, so the next one takes
    // both to 3.
    EXPECT_EQ(right.top_row, 2);   // lined up again
    scroll_one_row_up();
    EXPECT_EQ(left.top_row, 3);
    EXPECT_EQ(right.top_row, 3);
}

TEST_F(TitlesWindowsTest, VerticalSplitAtTheLeftColumnBeeps) {
    point_at("A3");
    window_vertical();
    EXPECT_EQ(g_fake.beeps(), 1);
    EXPECT_EQ(g_windows.split, Split::None);
    window_clear();
    window_key();
    // One beep for the refused split, then one each for clearing and switching windows when there
    // is no split.
    EXPECT_EQ(g_fake.beeps(), 3);
}

TEST_F(TitlesWindowsTest, WindowKeyLeavesTheTitles) {
    point_at("C3");
    update_screen();
    window_vertical();
    // Sets titles by hand on columns C and D, indexes 2 and 3, with the pointer at index 1,
    // outside the scrolling part. Switching to this window must move the pointer to the first
    // column after the titles, 2 + 2 = 4.
    g_windows.windows[1].title_columns = 2;
    g_windows.windows[1].first_title_column = 2;
    g_windows.windows[1].pointer_column = 1;
    window_key();
    EXPECT_EQ(g_windows.current, 1);
    EXPECT_EQ(current_window().pointer_column, 4);
}

}  // namespace
}  // namespace clc
