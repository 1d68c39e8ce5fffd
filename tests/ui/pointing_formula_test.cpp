// Pointing at cells while a formula is typed: the address that POINT mode
// leaves is inserted into the entry, and the pointer comes back.
#include <string>

#include "ready_fixture.h"
#include "ui/pointing.h"

namespace clc {
namespace {

using test::at;
using test::pointer;
using test::put_pointer;
using test::ReadyTest;

// The cell's contents as the EDIT key would fetch them.
std::string contents(const char* address) {
    int n = cell_text(at(address)).value_or(0);
    return std::string(g_entry_line, static_cast<size_t>(n));
}

class FormulaPointingTest : public ReadyTest {
protected:
    void SetUp() override {
        ReadyTest::SetUp();
        g_editor_hooks.point_reference = point_in_formula;
    }
};

TEST_F(FormulaPointingTest, PointedAddressGoesIntoTheFormula) {
    struct Case { const char* keys; const char* formula; };
    const Case cases[] = {
        {"+{DOWN}{DOWN}~", "+A3"},
        {"+{DOWN}{DOWN}{ABS}~", "+$A$3"},
        {"+{DOWN}{DOWN}{ABS}{ABS}~", "+A$3"},
        {"+{DOWN}{DOWN}{ABS}{ABS}{ABS}~", "+$A3"},
        {"+{DOWN}{DOWN}{ABS}{ABS}{ABS}{ABS}~", "+A3"},
        {"+{RIGHT}*2~", "+B1*2"},                          // a typed character ends pointing
        {"@SUM({RIGHT}.{DOWN}{RIGHT})~", "@SUM(B1..C2)"},   // anchored: a range
        {"+{RIGHT}.{DOWN}{ESC}~", "+B1"},                  // ESC unanchors at the first corner
        {"+{DOWN}{ESC}5*2~", "5*2"},                       // ESC unanchored: nothing inserted
        {"+{DOWN}{DOWN}{BS}{RIGHT}~", "+B1"},               // BACKSPACE starts again at the origin
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.keys);
        EXPECT_EQ(contents("A1"), c.formula) << c.keys;
        EXPECT_EQ(pointer(), at("A1")) << c.keys;
    }
}

TEST_F(FormulaPointingTest, RelativeAddressesCountFromTheEntryCell) {
    put_pointer("C5");
    run("+{UP}{LEFT}{LEFT}{ABS}{ABS}~");
    EXPECT_EQ(contents("C5"), "+A$4");
    EXPECT_EQ(pointer(), at("C5"));
}

TEST_F(FormulaPointingTest, ScrolledWindowComesBack) {
    run("+{PGDN}{PGDN}{TAB}~");
    EXPECT_EQ(contents("A1"), "+I41");
    EXPECT_EQ(pointer(), at("A1"));
    EXPECT_EQ(current_window().top_row, 0);
    EXPECT_EQ(current_window().left_column, 0);
    EXPECT_EQ(row(4).substr(0, 1), "1");   // the window shows row 1 again
}

TEST_F(FormulaPointingTest, ShowsPointModeAndTheAddressInTheEntryLine) {
    run("+{DOWN}.{RIGHT}");
    EXPECT_EQ(mode_field(), "POINT");
    EXPECT_EQ(row(1), "+A2..B2");
    EXPECT_EQ(row(0).substr(0, 4), "B2: ");   // the pointer's cell is shown
    // The range is highlighted: A2 and B2 from screen column 4 over 18 cells.
    EXPECT_TRUE(g_screen.cells[5 * kWidth + 4].highlight);
    EXPECT_TRUE(g_screen.cells[5 * kWidth + 21].highlight);
    EXPECT_FALSE(g_screen.cells[5 * kWidth + 22].highlight);
    EXPECT_FALSE(g_screen.cells[4 * kWidth + 4].highlight);
    EXPECT_EQ(g_screen.cursor_column, 13 + 9 / 2);   // the middle of B2

    run("@SUM({RIGHT}.)");   // anchored on one cell: still a range
    EXPECT_EQ(row(1), "@SUM(B1..B1)");
}

TEST_F(FormulaPointingTest, KeysWithoutAMeaningBeep) {
    run("+{DOWN}{DEL}{EDIT}{CALC}~");
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(contents("A1"), "+A2");
}

TEST_F(FormulaPointingTest, AnErrorWhilePointingLeavesThePointerWhereItWas) {
    g_key_hooks.show_help = [] { report_error(Err::CannotReadHelp); };
    EXPECT_EQ(run("+{PGDN}{RIGHT}{HELP}~"), 1);
    EXPECT_EQ(pointer(), at("A1"));
    EXPECT_EQ(current_window().top_row, 0);
    EXPECT_EQ(g_key_hooks.highlight_pointed_range, nullptr);
}

TEST(RangeText, WritesCornersWithTheirMarks) {
    static std::string out;
    auto sink = [](char c) { out += c; };
    struct Case { CellRange range; CellRef origin; bool single; const char* text; };
    const Case cases[] = {
        {{0, 2, 0, 2}, {0, 0}, true, "$A$3"},
        {{0x8000, 0x8002, 0x8001, 0x8003}, {2, 2}, false, "C5..D6"},
        {{0x8000, 2, 255, 0x8000}, {3, 9}, false, "D$3..$IV10"},
        {{kUnsetColumn, 0, 1, 1}, {0, 0}, false, "ERR"},
        {{1, 1, kUnsetColumn, 0}, {0, 0}, false, "ERR"},
    };
    for (const Case& c : cases) {
        out.clear();
        put_range_text(c.range, c.origin, c.single, sink);
        EXPECT_EQ(out, c.text);
    }
}

}  // namespace
}  // namespace clc
