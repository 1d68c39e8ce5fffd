// Typing into cells and moving the pointer, as seen on the screen and in the
// cells stored.
#include "scenario_fixture.h"

namespace clc::testing {
namespace {

using EntryDisplayTest = ScenarioTest;

TEST_F(EntryDisplayTest, LabelIsStoredWithItsPrefixAndShownInThePanelAndTheCell) {
    std::string out = type("Hello");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "LABEL"));
    EXPECT_EQ(screen_row(out, 1), "Hello");
    EXPECT_EQ(screen_row(out, 4), "1");   // nothing stored yet

    out = type("Hello~");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'Hello"));
    EXPECT_EQ(screen_row(out, 1), "");
    EXPECT_EQ(screen_row(out, 4), "1   Hello");
    EXPECT_EQ(listing(out), std::vector<std::string>{"A1 label FF 'Hello"});
}

TEST_F(EntryDisplayTest, EntriesEndedByAPointerKeyAreStoredAndThePointerMoves) {
    const std::string out = type("42{DOWN}1e3{DOWN} 42{DOWN}40000{RIGHT}-.5{UP}");
    EXPECT_EQ(screen_row(out, 0), cell_line("B3:"));
    EXPECT_EQ(listing(out), (std::vector<std::string>{
                                "A1 integer FF 42",
                                "A2 integer FF 1000",
                                "A3 label FF ' 42",   // a leading blank makes a label
                                "A4 number FF 40E3880000000000",
                                "B4 number FF BFE0000000000000",
                            }));
    EXPECT_EQ(screen_row(out, 4), "1" + at(9, "42"));
    EXPECT_EQ(screen_row(out, 5), "2" + at(7, "1000"));
    EXPECT_EQ(screen_row(out, 6), "3    42");
    EXPECT_EQ(screen_row(out, 7), "4" + at(6, "40000") + at(5, "-0.5"));
}

TEST_F(EntryDisplayTest, PrefixesAlignAndRepeat) {
    const std::string out = type("\"R{DOWN}^C{DOWN}\\-{DOWN}\\ab{DOWN}\\{DOWN}\"Rightmost~");
    EXPECT_EQ(cell(out, "A1"), "A1 label FF \"R");
    EXPECT_EQ(cell(out, "A2"), "A2 label FF ^C");
    EXPECT_EQ(cell(out, "A3"), "A3 label FF \\-");
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "R"));   // one blank column kept at the right
    EXPECT_EQ(screen_row(out, 5), "2" + at(7, "C"));
    EXPECT_EQ(screen_row(out, 6), "3   ---------");
    EXPECT_EQ(screen_row(out, 7), "4   ababababa");   // exactly the column's width
    EXPECT_EQ(screen_row(out, 8), "5");               // a backslash alone shows nothing
    EXPECT_EQ(cell(out, "A5"), "A5 label FF \\");
    EXPECT_EQ(screen_row(out, 9), "6   Rightmost");   // as wide as the column: left-aligned
}

TEST_F(EntryDisplayTest, LongLabelRunsOnOverABlankCellAndIsCutByANumber) {
    std::string out = type("ABCDEFGHIJKLMNO~");
    EXPECT_EQ(screen_row(out, 4), "1   ABCDEFGHIJKLMNO");
    out = type("ABCDEFGHIJKLMNO{RIGHT}5~");
    EXPECT_EQ(screen_row(out, 4), "1   ABCDEFGHI       5");
    EXPECT_EQ(screen_row(out, 0), cell_line("B1: 5"));
}

TEST_F(EntryDisplayTest, ShortLabelsCutALongLabelAtTheirOwnCell) {
    const std::string out = type("ABCDEFGHIJKLMNOPQRSTUVWXYZ~{RIGHT}ab~{RIGHT}^c~");
    EXPECT_EQ(screen_row(out, 4), "1   ABCDEFGHIab           c");
}

TEST_F(EntryDisplayTest, EditFetchesTheCellAndEscLeavesItUnchanged) {
    std::string out = type("Hello~{EDIT}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'Hello", "EDIT"));
    EXPECT_EQ(screen_row(out, 1), "'Hello");
    EXPECT_EQ(g_screen.cursor_column, 6);
    EXPECT_EQ(g_screen.cursor_row, 1);

    out = type("Hello~{EDIT}{LEFT 5}{DEL}J~");
    EXPECT_EQ(cell(out, "A1"), "A1 label FF 'Jello");
    EXPECT_EQ(screen_row(out, 4), "1   Jello");

    // ESC empties the line, a second ESC leaves without storing.
    out = type("Hello~{EDIT}{ESC}");
    EXPECT_EQ(screen_row(out, 1), "");
    out = type("Hello~{EDIT}{ESC}{ESC}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'Hello"));
    EXPECT_EQ(cell(out, "A1"), "A1 label FF 'Hello");

    // A number comes back as its digits; DOWN stores the edit and moves on.
    out = type("1234~{EDIT}{BS}9{DOWN}");
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 1239");
    EXPECT_EQ(screen_row(out, 0), cell_line("A2:"));
}

TEST_F(EntryDisplayTest, EndMovesToTheEdgeOfTheFilledBlock) {
    const std::string column = "1{DOWN}2{DOWN}3{DOWN}4{DOWN}5{HOME}";
    std::string out = type(column + "{END}");
    EXPECT_EQ(screen_row(out, 24), at(77, "END"));
    out = type(column + "{END}{DOWN}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A5: 5"));
    EXPECT_EQ(screen_row(out, 24), "");

    // Right of A1 nothing is filled: the pointer runs to IV and the window
    // follows, IV the rightmost column shown.
    out = type(column + "{END}{RIGHT}");
    EXPECT_EQ(screen_row(out, 0), cell_line("IV1:"));
    EXPECT_EQ(screen_row(out, 3), border({"IO", "IP", "IQ", "IR", "IS", "IT", "IU", "IV"}, 9));
    EXPECT_EQ(screen_row(out, 4), "1");

    out = type(column + "{END}{RIGHT}{END}{LEFT}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 1"));
    EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9));
}

TEST_F(EntryDisplayTest, HomeGoesBackToA1) {
    const std::string out = type("{DOWN 30}{RIGHT 10}x~{HOME}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9));
    EXPECT_EQ(screen_row(out, 4), "1");
    EXPECT_EQ(cell(out, "K31"), "K31 label FF 'x");
}

TEST_F(EntryDisplayTest, PageDownNearTheBottomStopsOnRow2048) {
    std::string out = type("{PGDN 101}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A2021:"));
    EXPECT_EQ(screen_row(out, 4), "2021");
    EXPECT_EQ(beeps(), 0);

    // Less than a page is left: the pointer goes to the last row and the
    // window moves only as far as needed to show it.
    out = type("{PGDN 102}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A2048:"));
    EXPECT_EQ(screen_row(out, 4), "2029");
    EXPECT_EQ(screen_row(out, 23), "2048");
    EXPECT_TRUE(highlighted(4, 23));
    EXPECT_EQ(beeps(), 0);

    out = type("{PGDN 102}{PGDN}{DOWN}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A2048:"));
    EXPECT_EQ(beeps(), 2);
}

TEST_F(EntryDisplayTest, BigRightAndBigLeftPageSideways) {
    std::string out = type("{TAB}");
    EXPECT_EQ(screen_row(out, 0), cell_line("I1:"));
    EXPECT_EQ(screen_row(out, 3), border({"I", "J", "K", "L", "M", "N", "O", "P"}, 9));
    out = type("{TAB 2}{BACKTAB}");
    EXPECT_EQ(screen_row(out, 0), cell_line("I1:"));
    EXPECT_EQ(screen_row(out, 3), border({"I", "J", "K", "L", "M", "N", "O", "P"}, 9));
    out = type("{TAB}{BACKTAB}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9));
    EXPECT_EQ(beeps(), 0);
}

TEST_F(EntryDisplayTest, MovesPastTheEdgesBeepAndChangeNothing) {
    struct Case {
        const char* keys;
        const char* address;
        int beeps;
    };
    const Case cases[] = {
        {"{LEFT}{UP}{PGUP}{BACKTAB}", "A1:", 4},
        {"{END}{RIGHT}{RIGHT}{TAB}", "IV1:", 2},
        {"{END}{DOWN}{DOWN}", "A2048:", 1},
        {"{END}{RIGHT}{END}{DOWN}{RIGHT}{DOWN}", "IV2048:", 2},
    };
    for (const Case& c : cases) {
        const std::string out = type(c.keys);
        EXPECT_EQ(screen_row(out, 0), cell_line(c.address)) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
    }
}

TEST_F(EntryDisplayTest, ScrollLockScrollsTheWindowUnderThePointer) {
    std::string out = type("top~{SCROLLLOCK}{DOWN}");
    EXPECT_EQ(screen_row(out, 24), at(70, "SCROLL"));
    EXPECT_EQ(screen_row(out, 0), cell_line("A2:"));   // pushed down with the top row
    EXPECT_EQ(screen_row(out, 4), "2");
    EXPECT_EQ(screen_row(out, 23), "21");

    out = type("top~{SCROLLLOCK}{DOWN}{RIGHT}");
    EXPECT_EQ(screen_row(out, 0), cell_line("B2:"));
    EXPECT_EQ(screen_row(out, 3), border({"B", "C", "D", "E", "F", "G", "H", "I"}, 9));

    // Off again, the pointer moves inside the window.
    out = type("top~{SCROLLLOCK}{DOWN}{SCROLLLOCK}{DOWN}{UP}{UP}");
    EXPECT_EQ(screen_row(out, 24), "");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'top"));
    EXPECT_EQ(screen_row(out, 4), "1   top");
}

TEST_F(EntryDisplayTest, ErrorDeepInAMenuWaitsThenReturnsStraightToReady) {
    // Range > Format > Fixed > decimals > range: an address that is none.
    const std::string keys = "5{DOWN}/RFF2~ZZ9~";
    std::string out = type(keys);
    EXPECT_EQ(screen_row(out, 24), "Illegal cell or range address");
    EXPECT_EQ(screen_row(out, 0).substr(75), "ERROR");

    out = type(keys + "x{DOWN}/");
    EXPECT_EQ(screen_row(out, 24), "Illegal cell or range address");
    EXPECT_EQ(screen_row(out, 0).substr(75), "ERROR");
    EXPECT_EQ(beeps(), 4);   // the report, then each refused key

    out = type(keys + "x~");
    EXPECT_EQ(screen_row(out, 0), cell_line("A2:"));
    for (int r : {1, 2, 24}) EXPECT_EQ(screen_row(out, r), "") << r;
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 5");   // nothing was formatted
    EXPECT_EQ(listing(out).size(), 1u);

    // The next key is read in READY as usual.
    out = type(keys + "~{UP}/");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 5", "MENU"));
    EXPECT_EQ(screen_row(out, 1), "Worksheet  Range  Copy  Move  File  Print  Graph  Data  Quit");
}

}  // namespace
}  // namespace clc::testing
