/*
 * Exercises the geometry of worksheet windows: default layout, column widths, the number of
 * columns that fit, scrolling to the pointer and keeping two split windows together. The tests
 * write fields of the current window, call one function and read the fields back. Rows and columns
 * count from 0, so J30 is column 9, row 29. redraw_all is global, so it is cleared by hand before
 * a step that must set it or leave it alone.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace clc {
namespace {

using test::point_at;

class DisplayWindowTest : public test::DisplayTest {};

TEST_F(DisplayWindowTest, ResetGivesOneWindowOverTheWholeArea) {
    // Fields are spoilt first, so that the reset has something to undo.
    DisplayWindow& w = current_window();
    w.column_widths[255] = 20;
    w.global_format = 0x02;
    w.title_rows = 3;
    w.left_column = 40;
    g_windows.split = Split::Vertical;
    g_windows.synchronised = false;
    g_program.redraw_all = false;
    reset_display();
    EXPECT_EQ(g_windows.current, 0);
    EXPECT_EQ(g_windows.split, Split::None);
    EXPECT_TRUE(g_windows.synchronised);
    EXPECT_TRUE(g_program.redraw_all);
    const DisplayWindow& r = current_window();
    EXPECT_EQ(r.column_widths[255], 0);
    EXPECT_EQ(r.global_format, 0x71);
    EXPECT_EQ(r.global_width, 9);
    EXPECT_EQ(r.title_rows, 0);
    EXPECT_EQ(r.left_column, 0);
    EXPECT_EQ(r.screen_column, 4);
    EXPECT_EQ(r.screen_row, 4);
    EXPECT_EQ(r.visible_rows, 20);
    // 72 is eight default columns of 9, from screen column 4 to 75.
    EXPECT_EQ(r.width, 72);
    EXPECT_EQ(r.visible_columns, 8);
}

TEST_F(DisplayWindowTest, ColumnWidthFallsBackToTheGlobalWidth) {
    DisplayWindow& w = current_window();
    w.column_widths[2] = 20;
    EXPECT_EQ(column_width(w, 2), 20);
    // A stored width of 0 means that the column has none of its own.
    EXPECT_EQ(column_width(w, 3), 9);
    w.global_width = 12;
    EXPECT_EQ(column_width(w, 3), 12);
    EXPECT_EQ(column_width(w, 300), 12);   // beyond IV: shown as blank columns
}

TEST_F(DisplayWindowTest, VisibleColumns) {
    struct Case {
        int global_width;
        int width_of_b;
        int visible;
    };
    // A window 72 wide.
    const Case cases[] = {{9, 0, 8}, {10, 0, 7}, {72, 0, 1}, {1, 0, 72}, {9, 10, 7}, {9, 8, 8}, {36, 0, 2}};
    for (const Case& c : cases) {
        DisplayWindow& w = current_window();
        w.global_width = static_cast<uint16_t>(c.global_width);
        w.column_widths[1] = static_cast<uint8_t>(c.width_of_b);
        compute_visible_columns(w);
        EXPECT_EQ(w.visible_columns, c.visible) << c.global_width << " " << c.width_of_b;
    }
}

TEST_F(DisplayWindowTest, TitlesFillingTheWidthStillShowOneScrollingColumn) {
    DisplayWindow& w = current_window();
    w.column_widths[0] = 40;
    w.column_widths[1] = 32;
    w.title_columns = 2;
    w.first_title_column = 0;
    w.left_column = 2;
    compute_visible_columns(w);
    // The two titles use up 40 + 32 = 72, yet C is still counted.
    EXPECT_EQ(w.visible_columns, 3);
    update_screen();
    // C is cut to nothing at the right edge.
    EXPECT_EQ(cell_screen_rect(w, {2, 0}).width, 0);
}

TEST_F(DisplayWindowTest, ScrollIntoViewMakesThePointerTheLastColumnOrRow) {
    DisplayWindow& w = current_window();
    g_program.redraw_all = false;
    point_at("J30");
    scroll_into_view(w);
    EXPECT_EQ(w.left_column, 2);   // C .. J
    EXPECT_EQ(w.top_row, 10);      // rows 11 .. 30
    EXPECT_TRUE(g_program.redraw_all);

    g_program.redraw_all = false;
    point_at("E25");
    scroll_into_view(w);
    // E25 is already inside C11..J30, so nothing moves and no redraw is asked for.
    EXPECT_EQ(w.left_column, 2);
    EXPECT_EQ(w.top_row, 10);
    EXPECT_FALSE(g_program.redraw_all);

    point_at("B3");
    scroll_into_view(w);
    // A pointer left of and above the window becomes its first column and row instead.
    EXPECT_EQ(w.left_column, 1);
    EXPECT_EQ(w.top_row, 2);
}

TEST_F(DisplayWindowTest, ScrollIntoViewCountsWideColumns) {
    DisplayWindow& w = current_window();
    w.column_widths[9] = 30;   // J
    point_at("J1");
    scroll_into_view(w);
    // J (30) and the five columns of 9 before it fit in 72.
    EXPECT_EQ(w.left_column, 5);
    EXPECT_EQ(w.visible_columns, 5);
}

TEST_F(DisplayWindowTest, SyncWindows) {
    g_windows.windows[1] = g_windows.windows[0];
    g_windows.split = Split::Horizontal;
    DisplayWindow& cur = current_window();
    DisplayWindow& other = other_window();
    cur.left_column = 7;
    cur.pointer_column = 9;
    g_program.redraw_all = false;
    sync_windows();
    EXPECT_EQ(other.left_column, 7);
    EXPECT_EQ(other.pointer_column, 9);
    EXPECT_TRUE(g_program.redraw_all);

    g_windows.split = Split::Vertical;
    cur.top_row = 5;
    cur.title_rows = 3;
    other.title_rows = 1;
    cur.pointer_row = 12;
    sync_windows();
    // The top row allows for the different title heights: 5 - 3 + 1 = 3. The pointer row is copied
    // unchanged.
    EXPECT_EQ(other.top_row, 3);
    EXPECT_EQ(other.pointer_row, 12);
    cur.top_row = 1;
    sync_windows();
    EXPECT_EQ(other.top_row, 0);   // never above the first row

    g_windows.synchronised = false;
    cur.top_row = 9;
    sync_windows();
    EXPECT_EQ(other.top_row, 0);
}

}  // namespace
}  // namespace clc
