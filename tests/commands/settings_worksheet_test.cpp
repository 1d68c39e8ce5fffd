// /Worksheet Global Column-Width, Recalculation and Protection, /Worksheet
// Column-Width, Status and Erase.
#include <string>

#include "settings_fixture.h"

namespace clc {
namespace {

using test::cell_at;
using test::label_at;
using test::SettingsTest;

// Screen column of the letter of window column i when all are `width` wide.
int letter_column(int i, int width) { return kRowNumberWidth + i * width + (width - 1) / 2; }

TEST_F(SettingsTest, GlobalWidthWidensAtOnceAndEscapeRestores) {
    run("/wgc{RIGHT}{RIGHT}{RIGHT}");
    EXPECT_EQ(row(1), "Enter global column width (1..72): 12");
    EXPECT_EQ(field(3, letter_column(0, 12), 1), "A");
    // 4 + 5 * 12 + 5 = column 69.
    EXPECT_EQ(field(3, letter_column(5, 12), 1), "F");
    EXPECT_EQ(row(3).find('G'), std::string::npos);   // six columns of 12 fit in 72

    // The first run stopped inside the prompt with 12 already stored as the global width, so ESC
    // could only bring back 9 from a new worksheet.
    SetUp();
    run("/wgc{RIGHT}{RIGHT}{RIGHT}{ESC}");
    EXPECT_EQ(current_window().global_width, 9);
    EXPECT_EQ(field(3, letter_column(7, 9), 1), "H");
    EXPECT_EQ(row(1).substr(0, 20), "Format  Label-Prefix");   // the Global menu again

    run("/wgc15~");
    EXPECT_EQ(current_window().global_width, 15);
}

TEST_F(SettingsTest, ColumnWidthSetAndReset) {
    run("/wcs{RIGHT}~");
    // The column had no width of its own, so the prompt started from the global 9 and one step
    // gave 10.
    EXPECT_EQ(current_window().column_widths[0], 10);
    run("/wcr");
    // 0 means that the column follows the global width again.
    EXPECT_EQ(current_window().column_widths[0], 0);
    EXPECT_EQ(field(3, letter_column(1, 9), 1), "B");

    // ESC keeps an explicit width equal to the global one, which later
    // global changes no longer reach.
    run("/wcs{ESC}");
    EXPECT_EQ(row(1).substr(0, 11), "Set  Reset");
    run("/wcs{ESC}{ESC}{ESC}/wgc12~");
    EXPECT_EQ(column_width(current_window(), 0), 9);
    EXPECT_EQ(column_width(current_window(), 1), 12);
}

TEST_F(SettingsTest, IterationCountIsBounded) {
    // 0 and 51 lie just outside the limits on either side. Each script ends with the message still
    // up.
    for (const char* typed : {"80", "0", "51"}) {
        run(std::string("/wgri") + typed + "~");
        EXPECT_EQ(row(24).substr(0, 23), "Illegal iteration count") << typed;
    }
    run("/wgri80~~");
    EXPECT_EQ(row(1), "Enter iteration count (1..50): 1");
    run("/wgri80~~7~");
    EXPECT_EQ(g_recalc.iterations, 7);
    run("/wgri~");
    EXPECT_EQ(g_recalc.iterations, 7);   // ENTER keeps the count shown
    run("/wgri{ESC}");
    EXPECT_EQ(row(1).substr(0, 19), "Natural  Columnwise");
}

TEST_F(SettingsTest, RecalculationOrderAndMode) {
    struct Case { const char* keys; RecalcOrder order; bool automatic; };
    // Natural order and automatic mode are the defaults, so their cases first switch away from
    // them; otherwise a command that did nothing would pass.
    const Case cases[] = {
        {"/wgrc", RecalcOrder::Columnwise, true},
        {"/wgrr", RecalcOrder::Rowwise, true},
        {"/wgrr/wgrn", RecalcOrder::Natural, true},
        {"/wgrm", RecalcOrder::Natural, false},
        {"/wgrm/wgra", RecalcOrder::Natural, true},
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.keys);
        EXPECT_EQ(g_recalc.order, c.order) << c.keys;
        EXPECT_EQ(g_program.auto_recalc, c.automatic) << c.keys;
    }
    SetUp();
    g_program.auto_recalc = false;   // the main loop keeps the requests as pending
    run("/wgrc");
    // With automatic recalculation off, the new order can't be used up at once, so both the
    // calculation and the rebuilding of the formula order must still be waiting.
    EXPECT_TRUE(g_program.calc_pending);
    EXPECT_TRUE(g_formula_list.reorder_needed);
}

// The figures line: each figure at its column.
std::string figures(const char* mode, const char* order, const char* format, char prefix, int width,
                    uint32_t memory, const char* protection) {
    std::string s(80, ' ');
    // Replaces as many blanks as the text is long, so the figures further right keep their
    // columns.
    auto at = [&s](int column, const std::string& text) { s.replace(column, text.size(), text); };
    at(0, mode);
    at(10, order);
    at(20, format);
    at(30, std::string(1, prefix));
    at(40, std::to_string(width));
    at(50, std::to_string(memory));
    at(60, protection);
    // Trailing blanks go because the row text read from the screen has none.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST_F(SettingsTest, StatusOfAFreshWorksheet) {
    run("/ws");
    // Cut at 55 to leave out the mode indicator at the right end of the row.
    EXPECT_EQ(row(0).substr(0, 55), "                              Label     Column    Avail");
    EXPECT_EQ(row(1), "  Recalculation     Format    Prefix    Width     Memory    Protect");
    EXPECT_EQ(row(2), figures("AUTO", "NATURAL", "(G)", '\'', 9, free_gap_size(), "OFF"));
}

TEST_F(SettingsTest, StatusShowsChangedSettings) {
    // Each command returns to the worksheet, so the next slash opens the main menu and the status
    // shows all the changes together.
    run("/wgrm/wgrr/wgff2~/wglc/wgc12~/wgpe/ws");
    EXPECT_EQ(row(2), figures("MANUAL", "ROW", "(F2)", '^', 12, free_gap_size(), "ON"));
    run("/wgrc/ws");
    // The blank after COLUMN shows that the word ends there and isn't the longer name used in the
    // menu.
    EXPECT_EQ(row(2).substr(10, 7), "COLUMN ");
}

TEST_F(SettingsTest, StatusMemoryFollowsTheCells) {
    auto shown_memory = [this] {
        run("/ws");
        // Ten columns from the memory figure; the conversion stops at the blank after the digits.
        return std::stoul(field(2, 50, 10));
    };
    const unsigned long fresh = shown_memory();
    EXPECT_EQ(fresh, free_gap_size());
    run("first label~{DOWN}second label~{RIGHT}12345.5~");
    const unsigned long filled = shown_memory();
    // Only the direction is checked, not the number of bytes, so the test doesn't depend on how
    // large a cell's block is.
    EXPECT_LT(filled, fresh);
    erase_cell(cell_at("B2"));   // the newest block, next to the free gap
    EXPECT_GT(shown_memory(), filled);
}

TEST_F(SettingsTest, StatusWaitsForAKeyThenReady) {
    // ESC only ends the display here: the control panel is cleared and no menu comes back.
    run("/ws{ESC}");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(field(0, 75, 5), "READY");
}

TEST_F(SettingsTest, EraseEmptiesTheSheetAndResetsWidths) {
    // Answers No first, which must leave the label in place, before the same sheet is erased with
    // Yes.
    run("abc~/wcs12~/wen");
    EXPECT_EQ(label_at("A1"), "'abc");
    run("/wey");
    EXPECT_EQ(get_cell(cell_at("A1")).type, CellType::Blank);
    EXPECT_EQ(current_window().column_widths[0], 0);
    // H is the eighth column and shows at 4 + 7 * 9 + 4 = 71 only if column A is back from 12 to
    // 9.
    EXPECT_EQ(field(3, letter_column(7, 9), 1), "H");
}

}  // namespace
}  // namespace clc
