/*
 * Draws on the global g_screen through the screen_ functions and checks the resulting cells, marks
 * and printed text. Each test starts from a freshly reset screen of 80 by 25, places text by
 * linear cell number and reads it back by row or by single cell. The cases centre on edges: what
 * is replaced, what moves along and what is cut off.
 */
#include "drivers/screen_model.h"

#include <gtest/gtest.h>

namespace clc {
namespace {

constexpr int kColumns = 80;

// Does no range check, so a column of 80 would land on the next row.
int cell(int column, int row) { return row * kColumns + column; }

class Screen : public ::testing::Test {
protected:
    void SetUp() override { reset_screen(kColumns, 25); }
    static std::string row(int r) { return screen_row_text(g_screen, r); }
    // Refers to the live cell, so each call sees the marks as the last screen operation left them.
    static const ScreenCell& at(int column, int r) { return g_screen.cells[cell(column, r)]; }
};

TEST_F(Screen, PrintsOneHeaderThenEveryRowWithoutTrailingBlanks) {
    screen_put_text("A1: 'Total   ", 13, 0, cell(0, 0));
    screen_put_text("READY", 5, 1, cell(75, 0));
    screen_put_char(0, 0, cell(2, 3));      // NUL looks blank
    screen_put_char('\t', 0, cell(3, 3));   // a control character would break the line
    screen_put_char(0x7F, 0, cell(4, 3));
    const std::string out = format_screen(g_screen, "END");
    // The text ends at column 9 and READY starts at 75, which leaves 65 blanks between them. Rows
    // 4 to 24 give the 21 empty lines.
    std::string expected = "--- END\nA1: 'Total" + std::string(65, ' ') + "READY\n\n\n   ??\n";
    expected += std::string(21, '\n');
    EXPECT_EQ(out, expected);
}

TEST_F(Screen, WritesReplaceMarksAndHighlightOffKeepsEmphasis) {
    screen_put_text("topic", 5, 0, cell(0, 5));
    screen_emphasis_on(2, 5, cell(0, 5));
    screen_highlight_on(1, 5, cell(0, 5));
    screen_highlight_off(1, 2, cell(0, 5));
    EXPECT_FALSE(at(0, 5).highlight);
    EXPECT_TRUE(at(0, 5).emphasis);       // the previous topic is shown as a topic again
    EXPECT_TRUE(at(2, 5).highlight);
    screen_put_char('x', 2, cell(2, 5));
    EXPECT_FALSE(at(2, 5).highlight);
    EXPECT_FALSE(at(2, 5).emphasis);
    EXPECT_EQ(at(2, 5).attr, 2);
    // Blanks cells 3 to 5, which removes the last two letters of topic together with their
    // highlight.
    screen_fill(' ', 0, 3, cell(3, 5));
    EXPECT_FALSE(at(4, 5).highlight);
    EXPECT_EQ(row(5), "tox");
}

TEST_F(Screen, ScrollingMovesOnlyTheRectangleAndBlanksTheFreedLine) {
    for (int r = 4; r < 8; ++r) screen_put_text("ABCDEFGH", 8, 0, cell(0, r));
    // The digit in column 0 lies outside the rectangle, so it names its row before and after
    // scrolling. The letters are alike in every row; only the highlight shows which line moved.
    for (int r = 4; r < 8; ++r) screen_put_char(static_cast<uint8_t>('0' + r), 0, cell(0, r));
    screen_highlight_on(1, 2, cell(3, 5));
    // Columns 2..5 of rows 4..7 move up one line.
    screen_scroll_up(4, 4, 2, 4);
    EXPECT_EQ(row(4), "4BCDEFGH");
    EXPECT_EQ(row(7), "7B    GH");
    EXPECT_TRUE(at(3, 4).highlight);      // the pointer's marks move with the contents
    EXPECT_FALSE(at(3, 5).highlight);
    screen_scroll_down(4, 4, 2, 4);
    EXPECT_EQ(row(4), "4B    GH");
    EXPECT_EQ(row(5), "5BCDEFGH");
    EXPECT_EQ(row(7), "7BCDEFGH");
    EXPECT_TRUE(at(3, 5).highlight);
}

TEST_F(Screen, EverythingOutsideTheScreenIsDropped) {
    screen_put_text("XYZ", 3, 0, cell(78, 24));   // the last two cells, then off the end
    screen_put_char('Q', 0, -1);
    screen_highlight_on(1, 10, cell(75, 24));
    // Cells -2 and -1 are dropped, and the other three land on 0 to 2.
    screen_fill('-', 0, 5, -2);
    // Cut to rows 20 to 24 and columns 70 to 79, this lifts XY and its highlight from row 24 to
    // row 23.
    screen_scroll_up(20, 100, 70, 100);           // cut to the screen
    screen_scroll_down(30, 2, 0, 80);             // wholly outside: nothing
    EXPECT_EQ(row(0), "---");
    EXPECT_EQ(row(23), std::string(78, ' ') + "XY");
    EXPECT_EQ(row(24), "");
    EXPECT_TRUE(at(78, 23).highlight);
}

TEST_F(Screen, CursorOutsideTheScreenIsHidden) {
    EXPECT_FALSE(cursor_visible(g_screen));       // a fresh screen parks it below
    screen_set_cursor(79, 24);
    EXPECT_TRUE(cursor_visible(g_screen));
    // Column 80 and, below, row 25 are the first positions past each edge, tried one at a time.
    screen_set_cursor(80, 3);
    EXPECT_FALSE(cursor_visible(g_screen));
    screen_set_cursor(0, 25);
    EXPECT_FALSE(cursor_visible(g_screen));
}

}  // namespace
}  // namespace clc
