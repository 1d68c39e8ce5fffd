/*
 * Checks what the worksheet display puts on a fake screen: borders, indicators, cell contents, the
 * cell line in row 0 and highlighting. Tests fill cells, set global state, call update_screen() or
 * a narrower drawing function, then read back text, attributes and write counts. On the 80 by 25
 * screen, row 3 holds the column letters, rows 4 to 23 the sheet and row 24 the status indicators;
 * column A covers screen columns 4 to 12. Later updates build on what is already on the screen, so
 * the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace clc {
namespace {

using test::cell;
using test::g_fake;
using test::label;
using test::number;
using test::point_at;

class WorksheetDisplayTest : public test::DisplayTest {};

TEST_F(WorksheetDisplayTest, LayoutOn80By25) {
    update_screen();
    update_indicators();
    EXPECT_EQ(format_screen(g_screen, "80x25"), R"(--- 80x25
A1:                                                                        READY


        A        B        C        D        E        F        G        H
1
2
3
4
5
6
7
8
9
10
11
12
13
14
15
16
17
18
19
20

)");
    // The lit border ends with column H, at 4 + 8 * 9 = 76, not at the screen edge.
    for (int c = 0; c < 80; ++c) EXPECT_EQ(g_fake.attr(c, 3), c < 76 ? Attr::Highlighted : Attr::Normal) << c;
    // Row numbers and the pointer on A1 are highlighted.
    EXPECT_EQ(g_fake.lit_row(4), "#############" + std::string(67, '.'));
    EXPECT_EQ(g_fake.lit_row(23), "####" + std::string(76, '.'));
    EXPECT_EQ(g_fake.attr(75, 0), Attr::Highlighted);
}

TEST_F(WorksheetDisplayTest, LayoutOn132By43) {
    start(132, 43);
    update_screen();
    std::string border = "    ";
    for (char c = 'A'; c <= 'M'; ++c) border += std::string(4, ' ') + c + std::string(4, ' ');
    // shown() gives a row without its trailing blanks, so the expected text must lose them too.
    border.erase(border.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown(3), border);
    EXPECT_EQ(current_window().visible_columns, 13);
    EXPECT_EQ(shown(4), "1");
    // Rows 4 to 41 hold 38 sheet rows; row 42, the last, is left to the indicators.
    EXPECT_EQ(shown(41), "38");
    EXPECT_EQ(shown(42), "");
}

TEST_F(WorksheetDisplayTest, StatusIndicatorsInTheirColumns) {
    g_fake.caps = g_fake.num = g_fake.scroll = true;
    g_indicators.end_pending = g_indicators.single_step = true;
    g_recalc.circ_found = true;
    g_program.calc_pending = true;
    g_program.cmd_indicator = true;
    update_indicators();
    // Each status word has a fixed place, starting with STEP at column 46, and together they end
    // exactly at column 79.
    EXPECT_EQ(shown(24), std::string(46, ' ') + "STEP CIRC CALC NUM CAPS SCROLL END");
    EXPECT_EQ(g_fake.text(0, 71, 9), "CMD READY");
    EXPECT_EQ(g_fake.attr(46, 24), Attr::Highlighted);

    g_program.macro_state = MacroState::Running;
    g_fake.caps = false;
    g_indicators.end_pending = false;
    update_indicators();
    // While a macro runs with single step on, SST takes the place of CMD.
    EXPECT_EQ(g_fake.text(0, 71, 4), "SST ");
    // CAPS leaves a gap when it goes off; SCROLL stays at column 70.
    EXPECT_EQ(shown(24), std::string(46, ' ') + "STEP CIRC CALC NUM      SCROLL");
    EXPECT_EQ(g_fake.attr(65, 24), Attr::Normal);
    EXPECT_EQ(g_indicators.lock_states, LockKey::Num | LockKey::Scroll);
}

TEST_F(WorksheetDisplayTest, MaskedIndicatorsAreNeitherDrawnNorErased) {
    g_fake.caps = true;
    update_indicators();
    // Only the mode and CMD/SST fields remain enabled, so CAPS stays on the screen although the
    // key is now off, while the mode still changes.
    g_program.indicator_mask = Indicator::ModeField | Indicator::CmdSst;
    g_fake.caps = false;
    g_program.mode = Mode::Help;
    update_indicators();
    EXPECT_EQ(g_fake.text(24, 65, 4), "CAPS");
    EXPECT_EQ(g_fake.text(0, 75, 5), "HELP ");
}

TEST_F(WorksheetDisplayTest, WaitOverTheModeIndicator) {
    // Output is sent to a buffer first, to show that WAIT reaches the screen all the same.
    output_to_line_buffer(LineBuffer::Entry);
    show_wait();
    EXPECT_EQ(g_fake.text(0, 75, 5), "WAIT ");
    EXPECT_EQ(g_fake.attr(75, 0), Attr::Wait);
    // Column 80 is one past the last column, so the cursor is out of sight.
    EXPECT_EQ(g_fake.cursor_column(), 80);
    EXPECT_EQ(g_fake.cursor_row(), 24);
    EXPECT_FALSE(output_is_screen());   // the caller's target is kept
    update_indicators();
    // WAIT was only drawn over the field and the mode itself did not change, so the next update
    // brings READY back.
    EXPECT_EQ(g_fake.text(0, 75, 5), "READY");
}

TEST_F(WorksheetDisplayTest, LabelPrefixes) {
    label("A1", "'Left");
    label("A2", "\"Right");
    label("A3", "^Mid");
    label("A4", "\\-");
    label("A5", "\\");
    label("A6", "\"ninechars");
    label("A7", "\\ab");
    label("A8", "^ninechars");
    update_screen();
    EXPECT_EQ(g_fake.text(4, 4, 9), "Left     ");
    // A right-aligned label keeps one blank at its right, as numbers do, unless it needs the full
    // width, as in A6.
    EXPECT_EQ(g_fake.text(5, 4, 9), "   Right ");
    EXPECT_EQ(g_fake.text(6, 4, 9), "   Mid   ");
    // Ten cells are read where a label fills the column, to show that nothing spills into B.
    EXPECT_EQ(g_fake.text(7, 4, 10), "--------- ");
    EXPECT_EQ(g_fake.text(8, 4, 9), std::string(9, ' '));
    EXPECT_EQ(g_fake.text(9, 4, 10), "ninechars ");
    // The repeated pattern is cut wherever the column ends, here after its fifth "a".
    EXPECT_EQ(g_fake.text(10, 4, 10), "ababababa ");
    EXPECT_EQ(g_fake.text(11, 4, 10), "ninechars ");
}

TEST_F(WorksheetDisplayTest, LongLabelRunsOnUntilTheNextCellIsFilled) {
    label("A1", "'Fifteen chars!!");
    g_program.redraw_all = true;
    update_screen();
    EXPECT_EQ(g_fake.text(4, 4, 18), "Fifteen chars!!   ");

    number("B1", 7);
    g_program.redraw_all = true;
    update_screen();
    // Nine characters stay in A; the other six gave way to the number in B.
    EXPECT_EQ(g_fake.text(4, 4, 18), "Fifteen c       7 ");
}

TEST_F(WorksheetDisplayTest, LabelRunsOnNoFurtherThanTheWindowEdge) {
    label("H1", "'" + std::string(30, 'x'));
    update_screen();
    // H covers screen columns 67 to 75; the last four columns of the screen stay blank.
    EXPECT_EQ(g_fake.text(4, 67, 13), std::string(9, 'x') + "    ");
}

TEST_F(WorksheetDisplayTest, NumbersInFormats) {
    number("A1", 1234.5, 0x82);    // Fixed 2, protected
    number("A2", -5, 0xA2);        // Currency 2
    number("A3", 0.125, 0xB1);     // Percent 1
    number("A4", 45000, 0xF2);     // Date 1 needs 10 columns
    number("A5", 0.5);             // the global format
    number("A6", 456789, 0xC0);    // Comma 0
    number("A7", 4567890, 0xC0);   // one column too wide
    update_screen();
    // A number normally leaves the last cell of its column blank; the closing parenthesis and the
    // percent sign below use that cell.
    EXPECT_EQ(g_fake.text(4, 4, 9), " 1234.50 ");
    EXPECT_EQ(g_fake.text(5, 4, 9), "  ($5.00)");
    EXPECT_EQ(g_fake.text(6, 4, 9), "    12.5%");
    EXPECT_EQ(g_fake.text(7, 4, 9), "*********");
    EXPECT_EQ(g_fake.text(8, 4, 9), "     0.5 ");
    EXPECT_EQ(g_fake.text(9, 4, 9), " 456,789 ");
    // 456,789 takes 7 cells and the blank an eighth. 4,567,890 needs 9 and the blank a tenth, so
    // asterisks fill the column.
    EXPECT_EQ(g_fake.text(10, 4, 9), "*********");

    current_window().global_format = 0x01;   // Fixed 1
    g_program.redraw_all = true;
    update_screen();
    EXPECT_EQ(g_fake.text(8, 4, 9), "     0.5 ");
    // A1 has a format of its own, so the new global format leaves it at two decimals.
    EXPECT_EQ(g_fake.text(4, 4, 9), " 1234.50 ");
}

TEST_F(WorksheetDisplayTest, UnprotectedCellsUseTheirAttribute) {
    number("A1", 3, 0x71);   // bit 7 clear: unprotected
    label("A2", "'x");
    update_screen();
    // The digit stands in screen column 11, just before the blank last cell of A.
    EXPECT_EQ(g_fake.attr(11, 4), Attr::Unprotected);
    EXPECT_EQ(g_fake.attr(4, 5), Attr::Normal);
}

TEST_F(WorksheetDisplayTest, CellLine) {
    struct Case {
        const char* address;
        const char* line;
    };
    label("C3", "^Title");
    number("B2", 1234.5, 0x02);
    number("D4", 1.0 / 3);
    number("E5", -12, 0xF2);
    test::formula("F6", "A1*2", 6, 0xF5);
    // The line shows the format in parentheses, then U for an unprotected cell, then the stored
    // content rather than the formatted one: B2 shows 1234.5, not 1234.50. A cell in the global
    // format shows no format, and a blank cell only its address.
    const Case cases[] = {
        {"A1", "A1:"},
        {"C3", "C3: ^Title"},
        {"B2", "B2: (F2) U 1234.5"},
        {"D4", "D4: 0.3333333333"},
        {"E5", "E5: (D1) -12"},
        {"F6", "F6: (T) +A1*2"},
        {"IV2048", "IV2048:"},
    };
    for (const Case& c : cases) {
        point_at(c.address);
        update_screen();
        EXPECT_EQ(shown(0), c.line);
    }
}

TEST_F(WorksheetDisplayTest, FormulaShowsItsValueOrInTextFormatItsText) {
    test::formula("A1", "B1/2", 2.5, 0x81);
    test::formula("A2", "A1+B1+C1+D1", 7, 0xF5);
    update_screen();
    EXPECT_EQ(g_fake.text(4, 4, 9), "     2.5 ");
    // The text is cut to 8 characters, which leaves the usual blank at the right.
    EXPECT_EQ(g_fake.text(5, 4, 9), "+A1+B1+C ");
}

TEST_F(WorksheetDisplayTest, PointerMoveRewritesOnlyTheHighlightAndRowZero) {
    number("A1", 1);
    update_screen();
    const long written_before = g_fake.cells_written;
    point_at("B1");
    update_screen();
    // The row number stays lit in columns 0 to 3; the pointer has moved from columns 4..12 to
    // 13..21.
    EXPECT_EQ(g_fake.lit_row(4), "####" + std::string(9, '.') + std::string(9, '#') + std::string(58, '.'));
    EXPECT_EQ(shown(0), "B1:");
    // Row 0 cleared and "B1: " written; nine cells off and nine on.
    EXPECT_EQ(g_fake.cells_written - written_before, 80 + 4 + 18);

    point_at("B3");
    update_screen();
    EXPECT_FALSE(g_fake.lit(13, 4));
    EXPECT_TRUE(g_fake.lit(13, 6));
    EXPECT_TRUE(g_fake.lit(21, 6));
    EXPECT_FALSE(g_fake.lit(22, 6));
}

TEST_F(WorksheetDisplayTest, RangeHighlightChangesByDifference) {
    update_screen();
    highlight_cells(cell("A1"), cell("B2"));
    // The row number (4) and two columns of 9 make 22 lit cells.
    EXPECT_EQ(g_fake.lit_row(5), std::string(22, '#') + std::string(58, '.'));
    const long written = g_fake.cells_written;
    highlight_cells(cell("A1"), cell("C2"));
    // Widening the range by one column over two rows writes 2 * 9 cells; those already lit are not
    // written again.
    EXPECT_EQ(g_fake.cells_written - written, 18);   // C1 and C2 only
    EXPECT_EQ(g_fake.lit_row(4), std::string(31, '#') + std::string(49, '.'));
    highlight_cells(cell("B2"), cell("B2"));
    EXPECT_EQ(g_fake.lit_row(4), "####" + std::string(76, '.'));
    EXPECT_EQ(g_fake.lit_row(5), "####" + std::string(9, '.') + std::string(9, '#') + std::string(58, '.'));
    remove_highlight();
    // Only the range loses its highlight; the row numbers keep theirs.
    EXPECT_EQ(g_fake.lit_row(5), "####" + std::string(76, '.'));
}

TEST_F(WorksheetDisplayTest, LastRowAndColumnNames) {
    point_at("IV2048");
    update_screen();
    // Row 2048 has index 2047, and as the last of 20 rows it gives 2047 - 19 = 2028.
    EXPECT_EQ(current_window().top_row, 2028);
    EXPECT_EQ(shown(23), "2048");
    EXPECT_EQ(g_fake.text(3, 71, 2), "IV");
    // The pointer's column is the rightmost one shown.
    EXPECT_TRUE(g_fake.lit(75, 23));
    // IV has index 255, the last of eight columns: 255 - 7 = 248.
    EXPECT_EQ(current_window().left_column, 248);
}

TEST_F(WorksheetDisplayTest, ScrollOneRowUpDrawsOnlyTheNewRow) {
    for (int r = 1; r <= 21; ++r) number("A" + std::to_string(r), r);
    point_at("A20");
    update_screen();
    const int calls_before = g_fake.calls;
    point_at("A21");
    // The pointer is already on A21, but the highlight still belongs to A20 until update_screen()
    // moves it.
    scroll_one_row_up();
    EXPECT_EQ(current_window().top_row, 1);
    EXPECT_EQ(shown(4), "2          2");
    EXPECT_EQ(shown(22), "20        20");
    EXPECT_EQ(shown(23), "21        21");
    // The pointer highlight went up with its row.
    EXPECT_TRUE(g_fake.lit(4, 22));
    update_screen();
    EXPECT_FALSE(g_fake.lit(4, 22));
    EXPECT_TRUE(g_fake.lit(4, 23));
    EXPECT_LT(g_fake.calls - calls_before, 20);   // no full redraw

    point_at("A2");
    scroll_one_row_down();
    EXPECT_EQ(current_window().top_row, 0);
    EXPECT_EQ(shown(4), "1          1");
    // Row 21 has dropped off the bottom as row 1 came in at the top.
    EXPECT_EQ(shown(23), "20        20");
    update_screen();
    EXPECT_EQ(g_fake.lit_row(5), std::string(13, '#') + std::string(67, '.'));
    EXPECT_EQ(g_fake.lit_row(23), "####" + std::string(76, '.'));
}

TEST_F(WorksheetDisplayTest, HiddenWorksheetClearsTheScreen) {
    update_screen();
    g_program.indicator_mask = Indicator::ModeField | Indicator::CmdSst;
    update_screen();
    for (int r = 0; r < 25; ++r) EXPECT_EQ(shown(r), "") << r;
    // Row 25 is below the last row, so the cursor is hidden as well.
    EXPECT_EQ(g_fake.cursor_row(), 25);
}

TEST_F(WorksheetDisplayTest, DrawCellIntoThePrintLine) {
    label("A1", "'" + std::string(20, 'y'));
    number("B1", 42);
    output_to_line_buffer(LineBuffer::Entry);
    // The buffer is blanked first because the comparison reads past the drawn cells, which end at
    // position 20.
    std::fill(g_entry_line, g_entry_line + kLineBufferSize, ' ');
    set_output_position(3, 0);
    draw_cell(current_window(), cell("A1"), 9, 15);
    set_output_position(12, 0);
    draw_cell(current_window(), cell("B1"), 9, 15);
    output_to_screen();
    // The output position sets where each cell starts, here 3 and 12. The label still stops at 9
    // characters because B1 is filled.
    EXPECT_EQ(std::string(g_entry_line, 22), "   yyyyyyyyy      42  ");
    EXPECT_EQ(shown(4), "");
}

}  // namespace
}  // namespace clc
