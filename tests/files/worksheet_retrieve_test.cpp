// Retrieve: worksheets come back as they were saved; Xtract files land at A1
// with their references and names moved; damaged files give their message
// and keep what was read before the damage.
#include <gtest/gtest.h>

#include "drivers/drivers.h"
#include "worksheet_test_support.h"

namespace clc {
namespace {

using testing::cell_prefix;
using testing::kEnd;
using testing::kHeader;
using testing::kReturned;
using testing::range_s;
using testing::record;
using testing::reported;
using testing::u16s;
using testing::u64s;
using testing::u8s;

class RetrieveTest : public testing::WorksheetFileTest {
protected:
    // The screen size is put back here as well as in the test that changes it, because a failed
    // ASSERT leaves that test before its own reset.
    void TearDown() override {
        g_drivers.columns = 80;
        g_drivers.rows = 25;
        WorksheetFileTest::TearDown();
    }
};

// Every kind of cell, every setting changed from its default, both windows.
void build_rich_worksheet() {
    using namespace testing;   // the cell builders
    testing::put_integer({0, 0}, 12, 0x02);
    testing::put_number({1, 0}, -0.125, 0x12);
    testing::put_label({2, 0}, "^Centred", 0x7F);
    testing::put_formula({3, 0}, testing::cellref_code(1, 0), -0.125);   // +$B$1
    // The first argument is the place referred to and the second the place of the formula, so from
    // B2 both words lead to A1. With $B$1 as the other corner the sum is 12 + -0.125 = 11.875, the
    // value stored with the formula.
    const uint16_t col = typed_relative_word(0, 1);
    const uint16_t row = typed_relative_word(0, 1);
    testing::put_formula({1, 1}, {uint8_t(Op::RANGEREF), uint8_t(col), uint8_t(col >> 8), uint8_t(row), uint8_t(row >> 8), 1, 0, 0, 0,
                            uint8_t(Op::FN_SUM), 1, uint8_t(Op::END)},
                   11.875);
    // F10 is the last used cell, so the used range runs to column 5, row 9.
    testing::put_integer({5, 9}, 0);
    set_cell_format({4, 3}, 0x73);   // a blank with a date format

    g_program.auto_recalc = false;
    set_recalc_order(RecalcOrder::Rowwise);
    set_iteration_count(7);
    set_global_protection(true);
    g_entry_settings.default_label_prefix = '^';
    WorksheetSettings& s = g_worksheet_settings;
    s.print.range = {0, 0, 5, 9};
    s.print.border_rows = {0, 0, 255, 0};
    s.print.output_form = 0xFF;
    s.print.margins = {1, 70, 60, 3, 4};
    std::strcpy(s.print.header.data(), "Page #");
    std::strcpy(s.print.footer.data(), "@");
    std::strcpy(s.print.setup.data(), "\\027E");
    s.data_table = {2, {1, 1, 3, 3}, {0, 0, 0, 0}, {0, 1, 0, 1}};
    s.query = {{0, 0, 3, 9}, {5, 0, 5, 1}, {7, 0, 9, 0}, 2};
    s.fill_range = {0, 0, 0, 9};
    s.sort_range = {0, 1, 3, 9};
    s.primary_key = {{1, 1, 1, 1}, 0xFF};
    s.secondary_key = {{2, 1, 2, 1}, 0};
    s.distribution_values = {0, 0, 0, 5};
    s.distribution_bins = {1, 0, 1, 3};
    s.graph[104] = 2;
    // The copy includes the closing NUL and lands well inside the 437 bytes of the graph settings.
    std::strcpy(reinterpret_cast<char*>(&s.graph[153]), "Sales");
    test::define_range_name("total", {3, 0, 3, 0});
    test::define_range_name("all", {0, 0, 5, 9});
    // The named graph differs from the current settings in other bytes, so mixing the two up would
    // show in the saved file.
    GraphRecord g = reset_graph_record();
    g[105] = 3;
    test::define_named_graph("pie", g);

    // Side by side: 36 + 36 + 8 columns; titles and widths in both.
    g_windows.split = Split::Vertical;
    g_windows.synchronised = false;
    // A reference into g_windows, so these changes take effect at once; the right window below is
    // a separate copy that has to be stored afterwards.
    DisplayWindow& left = g_windows.windows[0];
    left.pointer_column = 2;
    left.pointer_row = 9;
    left.global_format = 0x02;
    left.column_widths[2] = 12;
    left.column_widths[0] = 5;
    left.width = 36;
    left.title_rows = 2;
    left.top_row = 2;
    // Runs after the widths, the titles and the window width are set, as the columns that fit
    // depend on them.
    compute_visible_columns(left);
    DisplayWindow right = left;
    // The copy brings the left window's widths along, so they are cleared first; the right window
    // then has a single width of its own, for column 200.
    right.column_widths = {};
    right.column_widths[200] = 72;
    right.title_rows = 0;
    right.top_row = 0;
    right.left_column = 4;
    right.pointer_column = 5;
    // The left window starts at screen column 4 and is 36 wide, and 4 more columns stand before
    // the cells of the right one: 4 + 36 + 4 = 44.
    right.screen_column = 44;
    right.global_width = 11;
    compute_visible_columns(right);
    g_windows.windows[1] = right;
    g_windows.current = 1;
}

TEST_F(RetrieveTest, ASavedWorksheetComesBackIdentical) {
    build_rich_worksheet();
    // Both the dump and the file's bytes are taken before retrieve, which replaces the worksheet
    // they describe.
    const std::string cells = dump();
    save_all();
    const std::string saved = file();

    ASSERT_EQ(retrieve(), kReturned);
    EXPECT_EQ(dump(), cells);
    EXPECT_FALSE(g_program.auto_recalc);
    EXPECT_EQ(g_recalc.order, RecalcOrder::Rowwise);
    EXPECT_EQ(g_recalc.iterations, 7);
    EXPECT_TRUE(global_protection());
    EXPECT_EQ(g_windows.split, Split::Vertical);
    EXPECT_EQ(g_windows.current, 1);
    EXPECT_EQ(test::range_names().size(), 2u);
    // A recalculation is due and the formula list needs ordering after a read, even though
    // automatic recalculation is off.
    EXPECT_TRUE(g_program.recalc_needed);
    EXPECT_TRUE(g_formula_list.reorder_needed);
    EXPECT_FALSE(g_formula_list.formulas.is_empty());

    // Everything that was read is written again, byte for byte.
    save_all("AGAIN");
    // Comparing whole files also covers the settings not checked one by one above, such as print,
    // query, sort, graph and window fields. One that was read wrongly would be written
    // differently.
    EXPECT_EQ(file("AGAIN"), saved);
}

// With no cells, Save writes a used range that ends at 0xFFFF, 0xFFFF. The reader has to take that
// as an empty sheet, although other ranges reaching past the last column are refused.
TEST_F(RetrieveTest, AnEmptyWorksheetReadsBackEmptyWithItsSettings) {
    g_entry_settings.default_label_prefix = '"';
    g_worksheet_settings.print.margins.left = 9;
    save_all();
    ASSERT_EQ(retrieve(), kReturned);
    EXPECT_EQ(dump(), "");
    EXPECT_EQ(table_columns(), 1);
    EXPECT_EQ(g_entry_settings.default_label_prefix, '"');
    EXPECT_EQ(g_worksheet_settings.print.margins.left, 9);
}

TEST_F(RetrieveTest, AnXtractedRangeLandsAtA1WithAbsoluteReferencesAndNamesMoved) {
    testing::put_integer({2, 4}, 10);                                    // C5
    testing::put_formula({3, 4}, testing::cellref_code(2, 4), 10);       // D5: +$C$5
    const std::vector<uint8_t> up = testing::cellref_code(typed_relative_word(2, 2), typed_relative_word(4, 5));
    testing::put_formula({2, 5}, up, 10);                                // C6: +C5
    testing::put_label({3, 5}, "'x");                                    // D6
    testing::put_integer({9, 9}, 1);                                     // J10, outside
    test::define_range_name("top", {2, 4, 3, 4});
    // An undefined name has no position to move; shifting its unset column by the origin would
    // turn it into something that looks like a real one.
    test::define_range_name("gone", {kUnsetColumn, 0, kUnsetColumn, 0});
    g_windows.windows[0].pointer_column = 3;
    g_windows.windows[0].pointer_row = 5;
    // The range starts at C5, so everything moves by -2 columns and -4 rows: $C$5 becomes $A$1,
    // TOP goes from C5..D5 to A1..B1, and the pointer from D6 to B2. The relative reference in C6
    // keeps its bytes, because its target moves along with it.
    save({2, 4, 3, 5});

    ASSERT_EQ(retrieve(), kReturned);
    auto hex = [](const std::vector<uint8_t>& c) {
        std::string s;
        char b[3];
        // The comma joins both steps into one loop body; three chars hold two hex digits and the
        // NUL.
        for (uint8_t x : c) std::snprintf(b, sizeof b, "%02X", x), s += b;
        return s;
    };
    EXPECT_EQ(dump(), "A1 integer FF 10\n"
                      "B1 formula FF 4024000000000000 " + hex(testing::cellref_code(0, 0)) + "\n"
                      "A2 formula FF 4024000000000000 " + hex(up) + "\n"
                      "B2 label FF 'x\n");
    ASSERT_EQ(test::range_names().size(), 2u);
    // Names are kept in alphabetical order, so GONE comes before TOP although it was defined
    // later.
    EXPECT_EQ(test::range_names()[1].range, (CellRange{0, 0, 1, 0}));
    EXPECT_FALSE(test::range_names()[0].range.is_set());   // GONE stays undefined
    EXPECT_EQ(g_windows.windows[0].pointer_column, 1);
    EXPECT_EQ(g_windows.windows[0].pointer_row, 1);
    EXPECT_EQ(g_windows.windows[0].left_column, 0);
}

TEST_F(RetrieveTest, ValuesModeGivesNumbersInPlaceOfFormulas) {
    testing::put_formula({0, 0}, testing::cellref_code(1, 0), 2.5);
    save(whole_worksheet(), SaveMode::Values);
    ASSERT_EQ(retrieve(), kReturned);
    // 4004000000000000 is the bit pattern of the double 2.5, the value the formula had when it was
    // saved.
    EXPECT_EQ(dump(), "A1 number FF 4004000000000000\n");
    EXPECT_TRUE(g_formula_list.formulas.is_empty());
}

TEST_F(RetrieveTest, SplitsThatDoNotFitThisScreenAreDropped) {
    struct Case {
        const char* what;
        Split split;
        int columns, rows;
        Split kept;
    };
    // The saved sizes fill an 80 by 25 screen: 30 + 42 columns and 8 for the borders, or 8 + 11
    // rows, one line between the windows and 5 others. A side-by-side split is dropped when the
    // column count differs, a horizontal one when the row count does; a wider screen alone leaves
    // the horizontal split in place.
    const Case cases[] = {
        {"vertical, same screen", Split::Vertical, 80, 25, Split::Vertical},
        {"vertical, wider screen", Split::Vertical, 100, 25, Split::None},
        {"horizontal, same screen", Split::Horizontal, 80, 25, Split::Horizontal},
        {"horizontal, taller screen", Split::Horizontal, 80, 30, Split::None},
        {"horizontal, wider screen", Split::Horizontal, 132, 25, Split::Horizontal},
    };
    for (const Case& c : cases) {
        fresh_worksheet();
        g_windows.split = c.split;
        g_windows.current = 1;
        // These refer to the global windows, so after retrieve they show what was read and not
        // what was set here.
        DisplayWindow& a = g_windows.windows[0];
        DisplayWindow& b = g_windows.windows[1];
        if (c.split == Split::Vertical) {
            a.width = 30;
            b.width = 42;
            b.screen_column = 38;
        } else {
            a.visible_rows = 8;
            b.visible_rows = 11;
            b.screen_row = 13;
        }
        save_all();
        // Changed after saving, so the file still describes an 80 by 25 screen when it is read on
        // another one.
        g_drivers.columns = c.columns;
        g_drivers.rows = c.rows;
        ASSERT_EQ(retrieve(), kReturned) << c.what;
        EXPECT_EQ(g_windows.split, c.kept) << c.what;
        EXPECT_EQ(g_windows.current, c.kept == Split::None ? 0 : 1) << c.what;
        for (const DisplayWindow& w : g_windows.windows) {
            // Without a side-by-side split both windows take the full width of the present screen,
            // for example 132 - 8 = 124.
            if (c.kept != Split::Vertical) {
                EXPECT_EQ(w.width, c.columns - 8) << c.what;
            }
            if (c.kept != Split::Horizontal) {
                EXPECT_EQ(w.visible_rows, c.rows - 5) << c.what;
            }
        }
        if (c.kept == Split::Horizontal) {
            EXPECT_EQ(b.screen_row, 13) << c.what;
        }
        // The next case saves its worksheet before it picks a screen, so it has to start from 80
        // by 25 again.
        g_drivers.columns = 80;
        g_drivers.rows = 25;
    }
}

// A file of records after a header and an A1..A1 used range.
std::string sheet_file(const std::string& records) {
    // No end record is added: a caller appends kEnd, or leaves it out to make a damaged file.
    return kHeader + record(6, range_s(0, 0, 0, 0)) + records;
}

const std::string kCellA1 = record(0x0D, cell_prefix(0xFF, 0, 0) + u16s(1));

TEST_F(RetrieveTest, DamagedFilesGiveTheirMessageAndKeepWhatCameBefore) {
    struct Case {
        const char* what;
        std::string bytes;
        Err error;
        // The dump expected after the error, which shows how far the read had come.
        std::string cells;
    };
    const std::string a1 = "A1 integer FF 1\n";
    // A file ending inside a number record, on a record boundary of the file.
    const std::string cut_at_128 = record(0x77, std::string(86, 'x')) +
                                   record(0x0E, cell_prefix(0xFF, 1, 0) + u64s(0)).substr(0, 9);
    // The cut file holds 6 bytes of header, 12 of used range, 11 of A1, 90 of unknown record and 9
    // of the number record, 128 in all, so no padding follows the cut. Columns end at 255 and rows
    // at 2047, which makes 256 and 2048 the first values refused. Names clash regardless of case,
    // so "a" repeats "A".
    const Case cases[] = {
        {"cut inside a record at the end of a file record", sheet_file(kCellA1 + cut_at_128), Err::PartOfFileMissing,
         a1},
        {"no end record", sheet_file(kCellA1), Err::PartOfFileMissing, a1},
        {"another version", record(0, u16s(1027)) + kCellA1 + kEnd, Err::NotValidWorksheet, ""},
        {"first record not a header", kCellA1 + kHeader + kEnd, Err::IllegalFileFormat, ""},
        {"used range starting off the sheet", kHeader + record(6, range_s(300, 0, 300, 0)) + kEnd, Err::WorksheetFull,
         ""},
        {"used range reaching past IV", kHeader + record(6, range_s(0, 0, 256, 0)) + kEnd, Err::WorksheetFull, ""},
        {"used range reaching past row 2048", kHeader + record(6, range_s(0, 0, 0, 2048)) + kEnd,
         Err::WorksheetFull, ""},
        {"used range ending before it starts", kHeader + record(6, range_s(5, 5, 4, 5)) + kEnd, Err::IllegalFileFormat,
         ""},
        {"range name without a name", sheet_file(record(0x0B, std::string(16, '\0') + range_s(0, 0, 0, 0))),
         Err::IllegalFileFormat, ""},
        {"a range name twice",
         sheet_file(kCellA1 + record(0x0B, "A" + std::string(15, '\0') + range_s(0, 0, 0, 0)) +
                    record(0x0B, "a" + std::string(15, '\0') + range_s(1, 1, 1, 1)) + kEnd),
         Err::RangeNameExists, a1},
    };
    for (const Case& c : cases) {
        put_file(c.bytes);
        EXPECT_EQ(retrieve(), reported(c.error)) << c.what;
        EXPECT_EQ(dump(), c.cells) << c.what;
        // Protection must not stay switched on when an error ends the read early.
        EXPECT_FALSE(global_protection()) << c.what;
    }
}

// Damaged code, labels past their field and records cut short are read as
// far as they go; no cell before or after them is lost.
TEST_F(RetrieveTest, CellRecordsTheFormatLetsPassKeepEveryCell) {
    const std::string value = u64s(0);
    const std::string bytes = sheet_file(
        kCellA1 +
        record(0x10, cell_prefix(0xFF, 1, 0) + value + u16s(2) + "\x62\x03") +              // opcode 98
        record(0x10, cell_prefix(0xFF, 2, 0) + value + u16s(3) + u8s(5) + u16s(1)) +          // no END
        record(0x10, cell_prefix(0xFF, 3, 0) + value + u16s(50) + u8s(5) + u16s(1) + u8s(3)) +  // code length past the record
        record(0x0F, cell_prefix(0xFF, 4, 0) + "'" + std::string(300, 'x')) +              // longer than accepted
        record(0x0F, cell_prefix(0xFF, 5, 0) + "'abc") +                                   // no NUL
        record(0x0F, cell_prefix(0xFF, 8, 0) + '\0') +                                     // no text: nothing placed
        record(0x0D, cell_prefix(0xFF, 6, 0)) +                                            // integer without its value
        record(0x0E, u8s(0x01) + u16s(7)) +                                                // number cut in its prefix
        record(0x0D, cell_prefix(0xFF, 9, 0) + u16s(2)) + kEnd);
    put_file(bytes);
    ASSERT_EQ(retrieve(), kReturned);
    // D1 announces 50 bytes of code but has 4, and those 4 are kept. E1 keeps its prefix and 240
    // of the 300 letters. Fields that are missing read as zero: G1 gets the value 0, and the
    // number record cut after column 7 lands in row 1 as H1. I1 has no text and stays empty, while
    // J1 shows that reading went on to the end.
    EXPECT_EQ(dump(), "A1 integer FF 1\n"
                      "B1 formula FF 0000000000000000 6203\n"
                      "C1 formula FF 0000000000000000 050100\n"
                      "D1 formula FF 0000000000000000 05010003\n"
                      "E1 label FF '" + std::string(240, 'x') + "\n"
                      "F1 label FF 'abc\n"
                      "G1 integer FF 0\n"
                      "H1 number 01 0000000000000000\n"
                      "J1 integer FF 2\n");
}

TEST_F(RetrieveTest, UnknownAndOverlongRecordsAndCellsOffTheSheetAreSkipped) {
    const std::string bytes = sheet_file(record(0x77, std::string(300, 'x')) +
                                         record(0x0D, cell_prefix(0xFF, 0, 0) + u16s(5) + "extra") +
                                         record(0x0D, cell_prefix(0xFF, 256, 0) + u16s(6)) +
                                         record(0x0D, cell_prefix(0xFF, 0, 2048) + u16s(7)) +
                                         record(0x0D, cell_prefix(0x01, 1, 0) + u16s(uint16_t(-32768))) + kEnd);
    put_file(bytes);
    ASSERT_EQ(retrieve(), kReturned);
    // Column 256 and row 2048 lie just off the sheet, so those two cells are dropped without an
    // error. An integer record of -32768 becomes a Number, C0E0000000000000, because Integer cells
    // do not go that low.
    EXPECT_EQ(dump(), "A1 integer FF 5\nB1 number 01 C0E0000000000000\n");
}

TEST_F(RetrieveTest, WindowFieldsFromTheFileAreKeptOnTheSheet) {
    // These fields make a full 31-byte window record: pointer 5000, 9000, a format word, global
    // width 0, 22 zero bytes and 200 as the width of column A.
    std::string window = u16s(5000) + u16s(9000) + u16s(0x1271) + u16s(0) + std::string(22, '\0') + u8s(200);
    put_file(sheet_file(record(7, window) + record(8, u16s(3) + u8s(99)) + record(8, u16s(400) + u8s(5)) + kEnd));
    ASSERT_EQ(retrieve(), kReturned);
    const DisplayWindow& w = g_windows.windows[0];
    EXPECT_EQ(w.pointer_column, 255);
    EXPECT_EQ(w.pointer_row, 2047);
    // Of the format word 0x1271 just the low byte counts.
    EXPECT_EQ(w.global_format, 0x71);
    EXPECT_EQ(w.global_width, 9);
    EXPECT_EQ(w.column_widths[0], 72);
    // The width 99 given for column 3 is brought down to 72, the widest a column may be; the
    // record for column 400 has no column to go to and is passed over.
    EXPECT_EQ(w.column_widths[3], 72);
    EXPECT_EQ(w.screen_column, 4);
    // The zero sizes in the file give way to those of the 80 by 25 screen: 80 - 8 = 72 columns and
    // 25 - 5 = 20 rows.
    EXPECT_EQ(w.width, 72);
    EXPECT_EQ(w.visible_rows, 20);
    EXPECT_GE(w.pointer_column, w.left_column);   // the pointer is in view
    EXPECT_GE(w.pointer_row, w.top_row);
}

// Left, right, page length, top, bottom: each out of its bounds reads as
// the configured value (here the built-in 4, 66 and 2), the others as they are.
TEST_F(RetrieveTest, PrintMarginsNoPromptCouldSetReadAsTheConfiguredOnes) {
    // Left 241 and top 60000 are too large and page length 19 is too small, so these three fall
    // back; right 240 and bottom 10 are accepted. Each value is judged by itself, so one bad
    // margin does not cost the good ones.
    put_file(sheet_file(record(0x28, u16s(241) + u16s(240) + u16s(19) + u16s(60000) + u16s(10)) + kEnd));
    ASSERT_EQ(retrieve(), kReturned);
    const PrintMargins& m = g_worksheet_settings.print.margins;
    EXPECT_EQ(m.left, 4);
    EXPECT_EQ(m.right, 240);
    EXPECT_EQ(m.page_length, 66);
    EXPECT_EQ(m.top, 2);
    EXPECT_EQ(m.bottom, 10);
}

TEST_F(RetrieveTest, ProtectionFromTheFileAppliesOnlyOnceItIsRead) {
    // The protection record stands before the cell. If it took effect at once, A1 would already be
    // protected when its own record is placed.
    put_file(sheet_file(record(0x24, u8s(0xFF)) + record(0x0D, cell_prefix(0xFF, 0, 0) + u16s(3)) + kEnd));
    ASSERT_EQ(retrieve(), kReturned);
    EXPECT_EQ(dump(), "A1 integer FF 3\n");
    EXPECT_TRUE(global_protection());
}

}  // namespace
}  // namespace clc
