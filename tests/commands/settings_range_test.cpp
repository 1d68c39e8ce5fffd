// /Range Format, Label-Prefix, Protect and Unprotect, and the global format
// and label prefix they fall back on.
#include "settings_fixture.h"

namespace clc {
namespace {

using test::cell_at;
using test::format_of;
using test::label_at;
using test::SettingsTest;

TEST_F(SettingsTest, FixedTwoOnARangeShowsInPanelAndCell) {
    run("3.14159~/rff2~a1.b3~");
    EXPECT_EQ(cell_line(), "A1: (F2) 3.14159");
    EXPECT_EQ(row(4), "1       3.14");
    // The top bit marks the cell as protected and the low seven bits hold the format, here fixed
    // with 2 places. 0xFF is a protected cell whose format falls back on the global one.
    for (const char* a : {"A1", "B1", "A3", "B3"}) EXPECT_EQ(format_of(a), 0x82) << a;
    EXPECT_EQ(format_of("C1"), 0xFF);
    // Formatting blank cells creates them, so the table grows to cover A1..B3 although only A1
    // holds a value.
    EXPECT_EQ(table_columns(), 2);
    EXPECT_EQ(table_rows(), 3);
}

TEST_F(SettingsTest, PointingGivesTheRange) {
    run("/rff~{DOWN}{RIGHT}~");   // anchored at A1; ENTER takes the two places offered
    EXPECT_EQ(format_of("A1"), 0x82);
    EXPECT_EQ(format_of("B2"), 0x82);
    EXPECT_EQ(table_columns(), 2);
    EXPECT_EQ(table_rows(), 2);
}

// 31000.25 in A1 (width 9) and B1 (width 12) under every format of the menu.
TEST_F(SettingsTest, EveryFormatInWidthsNineAndTwelve) {
    struct Case { const char* keys; const char* indicator; const char* in9; const char* in12; };
    // A number keeps the last column of its cell blank, so 31000.25 just fits in 9 while 31,000.25
    // turns to asterisks. The percent sign may use that last column: 3100025.00% has 11 characters
    // and ends at the edge of 12. Formats without a count of places have no ENTER in their keys.
    const Case cases[] = {
        {"f2~", "(F2) ", "31000.25 ", "   31000.25 "},
        {"f0~", "(F0) ", "   31000 ", "      31000 "},
        {"f15~", "(F15) ", "*********", "************"},
        {"s2~", "(S2) ", "3.10E+04 ", "   3.10E+04 "},
        {"c2~", "(C2) ", "*********", " $31,000.25 "},
        {",2~", "(,2) ", "*********", "  31,000.25 "},
        {"g", "(G) ", "31000.25 ", "   31000.25 "},
        {"+", "(+) ", "*********", "************"},
        {"p2~", "(P2) ", "*********", " 3100025.00%"},
        {"d1", "(D1) ", "*********", "  14-Nov-84 "},
        {"d2", "(D2) ", "  14-Nov ", "     14-Nov "},
        {"d3", "(D3) ", "  Nov-84 ", "     Nov-84 "},
        {"t", "(T) ", "31000.25 ", "   31000.25 "},
        {"r", "", "31000.25 ", "   31000.25 "},
    };
    for (const Case& c : cases) {
        // Starts a new worksheet for each case; otherwise the pointer, the width and the formats
        // of the last case would carry over.
        SetUp();
        run(std::string("31000.25{RIGHT}31000.25~/wcs12~/rf") + c.keys + "a1.b1~");
        EXPECT_EQ(cell_line(), std::string("B1: ") + c.indicator + "31000.25") << c.keys;
        EXPECT_EQ(field(4, 4, 9), c.in9) << c.keys;
        EXPECT_EQ(field(4, 13, 12), c.in12) << c.keys;
    }
}

TEST_F(SettingsTest, FormatKeepsTheProtectionBit) {
    // B1 loses its protection bit first, so the same format gives 0x03 there and 0x83 in A1.
    run("/rff3~a1~/rub1~/rff3~b1~");
    EXPECT_EQ(format_of("A1"), 0x83);
    EXPECT_EQ(format_of("B1"), 0x03);
}

TEST_F(SettingsTest, ResetCreatesNoCells) {
    // D5..E9 lies outside the table, where cells already read as default, so a reset has nothing
    // to store.
    run("/rfrd5.e9~");
    EXPECT_EQ(table_columns(), 1);
    EXPECT_EQ(table_rows(), 1);

    run("/rff2~b2~/rfra1.c3~");
    EXPECT_EQ(format_of("B2"), 0xFF);
}

TEST_F(SettingsTest, EscapeAtTheRangeGoesBackToTheFormatMenu) {
    run("/rff2~{ESC}{ESC}");   // the first ESC unanchors, the second cancels
    EXPECT_EQ(row(1).substr(0, 17), "Fixed  Scientific");
    EXPECT_EQ(format_of("A1"), 0xFF);
    run("/rff2~{ESC}{ESC}{ESC}");
    EXPECT_EQ(row(1).substr(0, 20), "Format  Label-Prefix");
}

TEST_F(SettingsTest, LabelPrefixChangesOnlyLabels) {
    // The pointer is on A3 when the range is asked for, so the two UPs stretch it to A1. The
    // prefix is stored as the first character of a label, and even the repeating backslash is
    // replaced.
    run("abc~{DOWN}12~{DOWN}\\-~/rlr{UP}{UP}~");
    EXPECT_EQ(label_at("A1"), "\"abc");
    EXPECT_EQ(get_cell(cell_at("A2")).integer, 12);
    EXPECT_EQ(label_at("A3"), "\"-");
    run("/rlca1~");
    EXPECT_EQ(label_at("A1"), "^abc");
}

TEST_F(SettingsTest, GlobalPrefixAppliesToNewLabelsOnly) {
    run("old~/wglr{DOWN}new~");
    EXPECT_EQ(label_at("A1"), "'old");
    EXPECT_EQ(label_at("A2"), "\"new");
    EXPECT_EQ(g_entry_settings.default_label_prefix, '"');
}

TEST_F(SettingsTest, GlobalFormatRedrawsTheWindow) {
    run("31000.25~/wgff1~");
    EXPECT_EQ(current_window().global_format, 0x01);
    // A1 has no format of its own and follows the global one. 31000.25 is a tie at one place and
    // rounds up to 31000.3.
    EXPECT_EQ(field(4, 4, 9), " 31000.3 ");
    run("/wgf{ESC}");
    EXPECT_EQ(row(1).substr(0, 14), "Format  Label-");   // the Global menu again
}

TEST_F(SettingsTest, ProtectAndUnprotect) {
    run("/wgpe/rua1.b2~/rpb2~");
    EXPECT_TRUE(global_protection());
    // 0x7F is the default format with the protection bit cleared, shown as U in the panel. B2 was
    // cleared with the rest of the range and then set again.
    EXPECT_EQ(format_of("A1"), 0x7F);
    EXPECT_EQ(format_of("B2"), 0xFF);
    EXPECT_EQ(cell_line(), "A1: U");

    // The second ENTER leaves the error message. The pointer stays on B2 for the next run, which
    // walks back to A1.
    EXPECT_EQ(run("{RIGHT}{DOWN}x~~").last_error, Err::ProtectedCell);
    EXPECT_EQ(run("{UP}{LEFT}x~").errors, 0);
    EXPECT_EQ(label_at("A1"), "'x");

    // B2 still has its own protection bit, but the bit only counts while global protection is on.
    run("/wgpd{RIGHT}{DOWN}y~");
    EXPECT_FALSE(global_protection());
    EXPECT_EQ(label_at("B2"), "'y");
}

}  // namespace
}  // namespace clc
