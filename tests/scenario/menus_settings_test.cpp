// The menus from READY, the settings they change, and pointing at cells and
// ranges, as the user sees them.
#include <cstdlib>

#include "scenario_fixture.h"

namespace clc::testing {
namespace {

using MenusSettingsTest = ScenarioTest;

// Two blanks part the items, which gives the columns expected below: Worksheet takes 0..8, Range
// starts at 9 + 2 = 11 and ends at 15, Copy takes 18..21. Renaming or reordering an item shifts
// the columns of all those after it.
const std::string kMainMenu = "Worksheet  Range  Copy  Move  File  Print  Graph  Data  Quit";
const std::string kRangeMenu = "Format  Label-Prefix  Erase  Name  Justify  Protect  Unprotect  Input";
// Column-Width stands at columns 22..33 and Recalculation at 36..48, the spans that the ESC tests
// expect to find lit.
const std::string kGlobalMenu = "Format  Label-Prefix  Column-Width  Recalculation  Protection  Default";

// Whether exactly columns first..last of row 1 are highlighted.
bool only_highlighted(int first, int last) {
    // All 80 columns are compared, so a lit blank beside the item, or a second item left lit,
    // fails as surely as an unlit letter.
    for (int c = 0; c < 80; ++c)
        if (highlighted(c, 1) != (c >= first && c <= last)) return false;
    return true;
}

TEST_F(MenusSettingsTest, SlashShowsTheMainMenuWithWorksheetHighlighted) {
    const std::string out = type("/");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "MENU"));
    EXPECT_EQ(screen_row(out, 1), kMainMenu);
    EXPECT_EQ(screen_row(out, 2), "Global, Insert, Delete, Column-Width, Erase, Titles, Window, Status");
    EXPECT_TRUE(only_highlighted(0, 8));
}

// Row 1 has to stay the same while the highlight moves; only row 2 changes, to the help of the
// item now lit.
TEST_F(MenusSettingsTest, HighlightMovesAndWrapsAndItsHelpLineFollows) {
    struct Case {
        const char* keys;
        int first, last;
        const char* help;
    };
    // The menu has nine items, so {RIGHT 9} goes once round to Worksheet, and {LEFT} from
    // Worksheet wraps to Quit at 56..59. {END}{RIGHT} wraps from the last item to the first, and
    // {HOME} undoes {END} before the two steps to Copy.
    const Case cases[] = {
        {"{RIGHT}", 11, 15, "Format, Label-Prefix, Erase, Name, Justify, Protect, Unprotect, Input"},
        {"{LEFT}", 56, 59, "End Calcora session (Have you saved your work ?)"},
        {"{END}{RIGHT}", 0, 8, "Global, Insert, Delete, Column-Width, Erase, Titles, Window, Status"},
        {"{RIGHT 9}", 0, 8, "Global, Insert, Delete, Column-Width, Erase, Titles, Window, Status"},
        {"{RIGHT 4}", 30, 33, "Retrieve, Save, Combine, Xtract, Erase, List, Import, Directory"},
        {"{END}{HOME}{RIGHT 2}", 18, 21, "Copy a cell or range of cells"},
    };
    for (const Case& c : cases) {
        const std::string out = type(std::string("/") + c.keys);
        EXPECT_EQ(screen_row(out, 1), kMainMenu) << c.keys;
        EXPECT_EQ(screen_row(out, 2), c.help) << c.keys;
        EXPECT_TRUE(only_highlighted(c.first, c.last)) << c.keys;
    }
}

TEST_F(MenusSettingsTest, LettersChooseInEitherCaseAndOthersBeep) {
    // Enter chooses the lit item, here Range after one step right. In the last string the two
    // wrong letters leave the menu open, so the R after them still chooses.
    for (const std::string keys : {"/R", "/r", "/{RIGHT}~", "/z%R"}) {
        const std::string out = type(keys);
        EXPECT_EQ(screen_row(out, 1), kRangeMenu) << keys;
        EXPECT_EQ(screen_row(out, 2), "Format a cell or range of cells") << keys;
        EXPECT_TRUE(only_highlighted(0, 5)) << keys;
    }
    EXPECT_EQ(beeps(), 2);   // z and %, which begin no item
}

TEST_F(MenusSettingsTest, EscGoesBackOneMenuWithTheItemThatLedThere) {
    std::string out = type("/R{ESC}");
    EXPECT_EQ(screen_row(out, 1), kMainMenu);
    EXPECT_TRUE(only_highlighted(11, 15));

    // Recalculation is the fourth menu deep, after the main, Worksheet and Global menus. One ESC
    // therefore shows Global, three show the main menu with Worksheet lit, and the fourth reaches
    // READY with rows 1 and 2 cleared.
    out = type("/WGR{ESC}");
    EXPECT_EQ(screen_row(out, 1), kGlobalMenu);
    EXPECT_EQ(screen_row(out, 2), "Natural, Columnwise, Rowwise, Automatic, Manual, Iteration");
    EXPECT_TRUE(only_highlighted(36, 48));

    out = type("/WGR{ESC 3}");
    EXPECT_EQ(screen_row(out, 1), kMainMenu);
    EXPECT_TRUE(only_highlighted(0, 8));

    out = type("/WGR{ESC 4}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    EXPECT_EQ(screen_row(out, 1), "");
    EXPECT_EQ(screen_row(out, 2), "");
}

// The order prompt is added behind the column prompt on the same row, with D already offered. A
// letter typed there replaces the one shown without ending the prompt, so ESC can still go back to
// the column.
TEST_F(MenusSettingsTest, SortKeyAsksForItsOrderAfterTheColumn) {
    const std::string prompt = "Enter Primary sort key address: A1";
    std::string out = type("/DSP~");
    EXPECT_EQ(screen_row(out, 1), prompt + "      Enter Sort order (A or D): D");

    out = type("/DSP~xa");   // x beeps; a changes the letter shown
    EXPECT_EQ(screen_row(out, 1), prompt + "      Enter Sort order (A or D): A");
    EXPECT_EQ(beeps(), 1);

    out = type("/DSP~{ESC}");   // back to the key column
    EXPECT_EQ(screen_row(out, 1), prompt);
}

TEST_F(MenusSettingsTest, FixedTwoOnARangeShowsInThePanelAndInTheCells) {
    std::string out = type("/RFF");
    EXPECT_EQ(screen_row(out, 1), "Enter number of decimal places (0..15): 2");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "EDIT"));

    out = type("/RFF2~");
    EXPECT_TRUE(screen_row(out, 1).starts_with("Enter range to format: A1")) << screen_row(out, 1);
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "POINT"));

    // {DOWN} ends the entry of 1.5 in B3 and moves on to B4, the first cell below the formatted
    // range.
    out = type("/RFF2~A1..B3~5~{GOTO}B3~1.5{DOWN}5~");
    EXPECT_EQ(screen_row(out, 0), cell_line("B4: 5"));
    // Sheet row 1 is screen row 4, and column A covers screen columns 4..12. The number ends one
    // column short of the edge: the row number, seven blanks and "5.00" fill columns 0..11.
    EXPECT_EQ(screen_row(out, 4), "1" + at(7, "5.00"));
    EXPECT_EQ(screen_row(out, 6), "3" + at(16, "1.50"));
    EXPECT_EQ(screen_row(out, 7), "4" + at(19, "5"));   // outside the range: General
    // Formatting changes only the display: A1 remains the integer 5 although it shows 5.00. A2,
    // which was never filled, is listed as a blank because it has a format to hold.
    EXPECT_EQ(cell(out, "A1"), "A1 integer 82 5");
    EXPECT_EQ(cell(out, "B3"), "B3 number 82 3FF8000000000000");
    EXPECT_EQ(cell(out, "A2"), "A2 blank 82");
    EXPECT_EQ(cell(out, "B4"), "B4 integer FF 5");

    EXPECT_EQ(screen_row(type("/RFF2~A1..B3~5~"), 0), cell_line("A1: (F2) 5"));
    EXPECT_EQ(screen_row(type("/RFF2~A1..B3~{DOWN}"), 0), cell_line("A2: (F2)"));
}

// The screen follows the width while it is being pointed out, before Enter. Six columns of 12 fill
// the same 72 screen columns as eight of 9, so the border ends at F instead of H.
TEST_F(MenusSettingsTest, GlobalColumnWidthWidensAtOnceAndEscRestores) {
    const std::vector<std::string> wide = {"A", "B", "C", "D", "E", "F"};
    std::string out = type("123~/WGC{RIGHT 3}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 123", "POINT"));
    EXPECT_EQ(screen_row(out, 1), "Enter global column width (1..72): 12");
    EXPECT_EQ(screen_row(out, 3), border(wide, 12));
    EXPECT_EQ(screen_row(out, 4), "1" + at(11, "123"));

    out = type("123~/WGC{RIGHT 3}{ESC}");
    EXPECT_EQ(screen_row(out, 1), kGlobalMenu);
    EXPECT_TRUE(only_highlighted(22, 33));
    EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9));
    EXPECT_EQ(screen_row(out, 4), "1" + at(8, "123"));

    out = type("123~/WGC{RIGHT 3}~");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 123"));
    EXPECT_EQ(screen_row(out, 1), "");
    EXPECT_EQ(screen_row(out, 3), border(wide, 12));

    // A typed width takes effect on Enter; LEFT at 1 and RIGHT at 72 beep.
    out = type("/WGC5~");
    EXPECT_EQ(screen_row(out, 3).substr(0, 16), "      A    B    ");
    // Eight steps take the width from 9 down to 1 without a sound; the ninth {LEFT} makes the
    // single beep and leaves 1 in place.
    out = type("/WGC{LEFT 8}{LEFT}");
    EXPECT_EQ(screen_row(out, 1), "Enter global column width (1..72): 1");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(MenusSettingsTest, IterationCountOutsideItsBoundsIsRefusedAndAskedAgain) {
    // 0 and 51 lie just outside the bounds on either side, and 80 lies well beyond them.
    for (const std::string typed : {"80", "0", "51"}) {
        std::string out = type("/WGRI" + typed + "~");
        EXPECT_EQ(screen_row(out, 24), "Illegal iteration count") << typed;
        EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "EDIT")) << typed;
        EXPECT_EQ(screen_row(out, 1), "Enter iteration count (1..50): " + typed) << typed;

        // The first Enter brings the error, with the refused number still in the prompt. The
        // second only clears the message, and the prompt then offers the count in force, still 1,
        // which shows that the refused number was not stored.
        out = type("/WGRI" + typed + "~~");
        EXPECT_EQ(screen_row(out, 24), "") << typed;
        EXPECT_EQ(screen_row(out, 1), "Enter iteration count (1..50): 1") << typed;
    }
    // In bounds it is kept and offered next time; ESC goes back to the menu.
    EXPECT_EQ(screen_row(type("/WGRI80~~50~/WGRI"), 1), "Enter iteration count (1..50): 50");
    const std::string out = type("/WGRI{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Natural  Columnwise  Rowwise  Automatic  Manual  Iteration");
    EXPECT_EQ(screen_row(out, 2), "Set iteration count");
}

TEST_F(MenusSettingsTest, PointingPutsTheAddressIntoTheFormulaAndAbsCyclesItsMarks) {
    std::string out = type("+{DOWN 2}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A3:", "POINT"));   // the cell pointed at
    EXPECT_EQ(screen_row(out, 1), "+A3");
    // A3 is on screen row 6, and both ends of its nine columns are lit. A1, where the formula is
    // being entered, must not stay lit.
    EXPECT_TRUE(highlighted(4, 6) && highlighted(12, 6));
    EXPECT_FALSE(highlighted(4, 4));

    struct Case {
        int abs;
        const char* shown;
        const char* code;
    };
    // The four forms come round in a circle, so a fourth {ABS} gives +A3 again. In the code, a
    // column or row without a $ has 8000 added: row 3 is 8002 when relative and 0002 when
    // absolute.
    const Case cases[] = {
        {0, "+A3", "010080028003"},   {1, "+$A$3", "010000020003"}, {2, "+A$3", "010080020003"},
        {3, "+$A3", "010000028003"}, {4, "+A3", "010080028003"},
    };
    for (const Case& c : cases) {
        const std::string abs = c.abs ? "{ABS " + std::to_string(c.abs) + "}" : "";
        out = type("+{DOWN 2}" + abs + "~");
        EXPECT_EQ(screen_row(out, 0), cell_line(std::string("A1: ") + c.shown)) << c.abs;
        EXPECT_EQ(cell(out, "A1"), std::string("A1 formula FF 0000000000000000 ") + c.code) << c.abs;
    }

    // An operator ends pointing and goes on with the formula.
    out = type("{GOTO}C3~7~{HOME}+{RIGHT 2}{DOWN 2}*2~");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: +C3*2"));
    // 7 * 2 = 14, or 1.75 times 2 to the 3rd, which as an eight-byte IEEE double is
    // 402C000000000000.
    EXPECT_EQ(formula_value(out, "A1"), "402C000000000000");
}

TEST_F(MenusSettingsTest, RangePromptPointedFromC3ToA1GivesA1ToC3) {
    // Labels go into the four corners of A1..C3 and into D3 and C4, which touch the range from
    // outside. A range one column or row too large would change one of those two.
    const std::string cells = "a{RIGHT 2}a~{GOTO}A3~a{RIGHT 2}a{RIGHT}a{DOWN}{LEFT}a~{GOTO}C3~";
    std::string out = type(cells + "/RU{UP 2}{LEFT 2}");
    EXPECT_EQ(screen_row(out, 1), "Enter range to unprotect: C3..A1");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'a", "POINT"));
    // Three columns of 9 after the four of the row numbers end at 4 + 27 - 1 = 30, so column 31
    // belongs to D, and screen row 7 is sheet row 4.
    for (int r : {4, 5, 6}) EXPECT_TRUE(highlighted(4, r) && highlighted(30, r)) << r;
    EXPECT_FALSE(highlighted(31, 6));
    EXPECT_FALSE(highlighted(4, 7));

    // Unprotected cells have the protection bit clear: format byte 7F.
    const std::vector<std::string> a1_to_c3 = {
        "A1 label 7F 'a", "B1 blank 7F", "C1 label 7F 'a", "A2 blank 7F",   "B2 blank 7F",    "C2 blank 7F",
        "A3 label 7F 'a", "B3 blank 7F", "C3 label 7F 'a", "D3 label FF 'a", "C4 label FF 'a",
    };
    out = type(cells + "/RU{UP 2}{LEFT 2}~");
    EXPECT_EQ(screen_row(out, 0), cell_line("C3: U 'a"));   // the pointer is back where it was
    // The listing goes row by row and is compared in that order. Empty cells inside the range
    // appear as blanks, since they now hold a format byte of their own.
    EXPECT_EQ(listing(out), a1_to_c3);

    // Typed corners in any order give the same range.
    EXPECT_EQ(listing(type(cells + "/RUc3.a1~")), a1_to_c3);
}

// The free-memory figure on the status screen, at column 50 of row 2.
long status_memory(const std::string& row) { return std::atol(row.substr(50, 10).c_str()); }

TEST_F(MenusSettingsTest, StatusShowsTheSettingsAndTheMemoryLeft) {
    std::string out = type("/WS");
    EXPECT_EQ(screen_row(out, 0).substr(0, 55), at(30, "Label     Column    Avail"));
    EXPECT_EQ(screen_row(out, 1), "  Recalculation     Format    Prefix    Width     Memory    Protect");
    EXPECT_EQ(screen_row(out, 2).substr(0, 50), "AUTO      NATURAL   (G)       '         9         ");
    EXPECT_EQ(screen_row(out, 2).substr(60), "OFF");
    // The figure of an empty worksheet is not fixed here; the later ones are only compared with it
    // and with each other.
    const long fresh = status_memory(screen_row(out, 2));
    EXPECT_GT(fresh, 0);

    const long one_label = status_memory(screen_row(type("Hello~/WS"), 2));
    const long two_labels = status_memory(screen_row(type("Hello{DOWN}World~/WS"), 2));
    const long formula = status_memory(screen_row(type("Hello{DOWN}World{DOWN}@SUM(A1..A2)~/WS"), 2));
    const long far_cell = status_memory(screen_row(type("Hello{DOWN}World{DOWN}@SUM(A1..A2)~{GOTO}J30~1~/WS"), 2));
    EXPECT_LT(one_label, fresh);
    EXPECT_LT(two_labels, one_label);
    EXPECT_LT(formula, two_labels);
    // The table grows from A1..A3 to A1..J30, 4 bytes a cell; an integer
    // needs nothing more.
    EXPECT_EQ(far_cell, formula - 4 * (10 * 30 - 3));

    // Changed settings, then any key goes back to READY.
    out = type("/WGRM/WGRC/WGFF3~/WGLR/WGC{RIGHT}~/WGPE/WS");
    // Each value comes from one of the commands above; the width is 10 because a single {RIGHT}
    // was added to the default 9.
    EXPECT_EQ(screen_row(out, 2).substr(0, 50), "MANUAL    COLUMN    (F3)      \"         10        ");
    EXPECT_EQ(screen_row(out, 2).substr(60), "ON");
    // The x is used up by leaving the screen: A1 is still empty and no entry has begun.
    out = type("/WSx");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    EXPECT_EQ(screen_row(out, 1), "");
    EXPECT_EQ(screen_row(out, 2), "");
}

TEST_F(MenusSettingsTest, WorksheetEraseYesStartsAfreshAndNoKeepsEverything) {
    // The work touches what an erase must undo: cells, a column's own width, manual recalculation,
    // the global width, and a table stretched to Z50. It is typed again for each answer, as every
    // run starts from an empty worksheet.
    const std::string work = "Hello{RIGHT}+A1*2~/WCS{RIGHT 3}~/WGRM/WGC5~{GOTO}Z50~9~";
    std::string out = type(work + "/WE");
    // No comes first and is lit when the menu opens, so row 2 shows its help, and a hasty Enter
    // would keep the work.
    EXPECT_EQ(screen_row(out, 1), "No  Yes");
    EXPECT_EQ(screen_row(out, 2), "Do not erase the worksheet; return to READY mode");

    out = type(work + "/WEN");
    EXPECT_EQ(screen_row(out, 0), cell_line("Z50: 9"));
    EXPECT_EQ(screen_row(out, 24), at(56, "CALC"));
    // The three cells are A1, B1 and Z50.
    EXPECT_EQ(listing(out).size(), 3u);

    out = type(work + "/WEY");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9));
    EXPECT_EQ(screen_row(out, 4), "1");
    EXPECT_EQ(screen_row(out, 24), "");   // CALC is off again
    EXPECT_TRUE(listing(out).empty());

    // Every setting and the memory are those of a fresh start.
    const std::string fresh = type("/WS");
    out = type(work + "/WEY/WS");
    // Row 2 holds the free memory as well as the settings, so equality also means that the space
    // of the table grown to Z50 has been given back.
    EXPECT_EQ(screen_row(out, 2), screen_row(fresh, 2));
}

}  // namespace
}  // namespace clc::testing
