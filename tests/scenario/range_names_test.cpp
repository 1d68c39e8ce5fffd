// Range names as the user meets them: /Range Name and its items, the list
// of names on the third line, names typed in formulas and at range
// prompts, and formulas shown with names.
#include "frame/program_state.h"
#include "scenario_fixture.h"
#include "sheet/formula_list.h"

namespace clc::testing {
namespace {

using RangeNamesTest = ScenarioTest;

// Keys that name a range: /Range Name Create, the name, a typed range.
std::string create(const std::string& name, const std::string& range) { return "/RNC" + name + "~" + range + "~"; }

// The panel's text for the cell at `address` in EDIT: its formula with addresses.
std::string edit_text(const std::string& address) { return "{GOTO}" + address + "~{EDIT}"; }

TEST_F(RangeNamesTest, NamesAreUpperCasedAndStandForTheirRangeInFormulas) {
    const std::string keys = create("sales", "B2..B5") + "{GOTO}C1~@sum(Sales)~";
    std::string out = type(keys);
    EXPECT_EQ(screen_row(out, 0), cell_line("C1: @SUM(SALES)"));
    // The code holds the range itself, relative to C1: B2..B5.
    EXPECT_EQ(cell(out, "C1"), "C1 formula FF 0000000000000000 02FF800180FF800480500103");
    EXPECT_EQ(screen_row(type(keys + edit_text("C1")), 1), "@SUM(B2..B5)");

    // The list shows it as stored.
    out = type(create("sales", "B2..B5") + "/RND");
    EXPECT_EQ(screen_row(out, 1), "Enter name to delete:");
    EXPECT_EQ(screen_row(out, 2), "SALES");
}

TEST_F(RangeNamesTest, OnlyFifteenCharactersCount) {
    // The name prompt takes 15; the rest of a longer name typed later is
    // still that name.
    const std::string keys = create("abcdefghijklmnopqrst", "D4") + "{GOTO}A1~+abcdefghijklmnopqrst*2~";
    const std::string out = type(keys);
    EXPECT_EQ(beeps(), 5);   // the five characters past the fifteenth
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: +ABCDEFGHIJKLMNO*2"));
    EXPECT_EQ(cell(type(keys + "/RFF0~abcdefghijklmnopqrst~"), "D4"), "D4 blank 80");
}

// Seven names from labels, for the list's pages of five on 80 columns.
const std::string kSevenNames =
    "GEE~{DOWN}FF~{DOWN}EE~{DOWN}DD~{DOWN}CC~{DOWN}BB~{DOWN}AA~{HOME}/RNLR{DOWN 6}~";

TEST_F(RangeNamesTest, ListPagesAndWraps) {
    struct Case {
        const char* keys;
        const char* page;      // the third line
        const char* chosen;    // after ENTER, behind the prompt
    };
    const Case cases[] = {
        {"", "AA              BB              CC              DD              EE", "AA"},
        {"{RIGHT 4}", "AA              BB              CC              DD              EE", "EE"},
        {"{RIGHT 5}", "FF              GEE", "FF"},
        {"{END}{RIGHT}", "AA              BB              CC              DD              EE", "AA"},
        {"{LEFT}", "FF              GEE", "GEE"},
        {"{RIGHT 4}{DOWN}", "FF              GEE", "GEE"},   // the same place as far as the page goes
        {"{DOWN 2}{RIGHT}", "AA              BB              CC              DD              EE", "BB"},
        {"{END}{UP}{RIGHT}", "AA              BB              CC              DD              EE", "CC"},
        {"{END}{HOME}", "AA              BB              CC              DD              EE", "AA"},
    };
    for (const Case& c : cases) {
        const std::string shown = type(kSevenNames + "/RND" + c.keys);
        EXPECT_EQ(screen_row(shown, 1), "Enter name to delete:") << c.keys;
        EXPECT_EQ(screen_row(shown, 2), c.page) << c.keys;
        EXPECT_EQ(screen_row(shown, 0), cell_line("A1: 'GEE", "MENU")) << c.keys;
        // Create of the chosen name asks for its new range, the old one shown.
        const std::string asked = type(kSevenNames + "/RNC" + c.keys + "~");
        EXPECT_EQ(screen_row(asked, 1).substr(0, 12 + std::string(c.chosen).size()), std::string("Enter name: ") + c.chosen)
            << c.keys;
        EXPECT_EQ(screen_row(asked, 2), "") << c.keys;
    }
    EXPECT_EQ(beeps(), 0);
    type(kSevenNames + "/RND{UP}{CALC} ");
    EXPECT_EQ(beeps(), 3);   // UP on the first page, a key without a meaning, the blank
}

TEST_F(RangeNamesTest, TypingAtTheListAndEscapes) {
    // A typed key starts the name; ESC out of typing offers the list again,
    // and ESC there leaves the command.
    std::string out = type(kSevenNames + "/RNCx{ESC}{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter name:");
    EXPECT_EQ(screen_row(out, 2), "AA              BB              CC              DD              EE");
    out = type(kSevenNames + "/RNCx{ESC}{ESC}{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Create  Delete  Labels  Reset");
    // ESC at the range prompt asks for the name again.
    out = type("/RNCnew~{ESC 2}");   // the first unanchors
    EXPECT_EQ(screen_row(out, 1), "Enter name:");
}

TEST_F(RangeNamesTest, RedefiningRewritesExactlyTheOldRange) {
    const std::string keys = create("sales", "B2..B5") +
                             "{GOTO}C1~@SUM(SALES)~{DOWN}@SUM(B2..B5)~{DOWN}@SUM(B2..B4)~{DOWN}@SUM($B$2..$B$5)~"
                             "{DOWN}@SUM(B$2..$B5)~" +
                             "/RNCsales~{DOWN 4}~";
    struct Case {
        const char* cell;
        const char* panel;
        const char* edit;
    };
    const Case cases[] = {
        {"C1", "@SUM(SALES)", "@SUM(B2..B9)"},
        {"C2", "@SUM(SALES)", "@SUM(B2..B9)"},
        {"C3", "@SUM(B2..B4)", "@SUM(B2..B4)"},
        {"C4", "@SUM($SALES)", "@SUM($B$2..$B$9)"},
        {"C5", "@SUM(SALES)", "@SUM(B$2..$B9)"},
    };
    // Another name of the same range follows it.
    EXPECT_EQ(screen_row(type(create("also", "B2..B5") + keys + "/RNCalso~"), 1).substr(40), "Enter range: B2..B9");
    for (const Case& c : cases) {
        const std::string goto_cell = std::string("{GOTO}") + c.cell + "~";
        EXPECT_EQ(screen_row(type(keys + goto_cell), 0), cell_line(std::string(c.cell) + ": " + c.panel)) << c.cell;
        EXPECT_EQ(screen_row(type(keys + goto_cell + "{EDIT}"), 1), c.edit) << c.cell;
    }
}

TEST_F(RangeNamesTest, RedefiningAOneCellNameMovesSingleReferences) {
    const std::string keys = create("rate", "A1") + "{GOTO}B1~+A1*2~{DOWN}+$A$1~{DOWN}@SUM(A1..A1)~" + "/RNCrate~D4~";
    EXPECT_EQ(screen_row(type(keys + edit_text("B1")), 1), "+D4*2");
    EXPECT_EQ(screen_row(type(keys + edit_text("B2")), 1), "+$D$4");
    EXPECT_EQ(screen_row(type(keys + edit_text("B3")), 1), "@SUM(D4)");
}

TEST_F(RangeNamesTest, AnAddressWinsOverANameSpelledLikeIt) {
    const std::string out = type(create("a1", "C3") + "{GOTO}B1~+A1~/RFF0~A1~");
    EXPECT_EQ(cell(out, "B1"), "B1 formula FF 0000000000000000 01FFBF008003");
    EXPECT_EQ(cell(out, "A1"), "A1 blank 80");
    EXPECT_EQ(cell(out, "C3"), "");
    // Nor is its range shown as the name, which would read as A1.
    EXPECT_EQ(screen_row(type(create("a1", "C3") + "{GOTO}B1~+C3~"), 0), cell_line("B1: +C3"));
}

TEST_F(RangeNamesTest, ANameMustEndAtAnOperator) {
    const std::string names = create("tot", "D1") + create("t", "D2");
    struct Case {
        const char* typed;
        const char* panel;   // "" when the entry is refused and stays in EDIT
    };
    const Case cases[] = {
        {"+TOT*2", "+TOT*2"},
        {"+T+TOT", "+T+TOT"},
        {"@SUM(TOT,T)", "@SUM(TOT,T)"},
        {"+TOT2", ""},   // not TOT followed by 2
        {"+TOTX", ""},
        {"+TO", ""},
    };
    for (const Case& c : cases) {
        const std::string out = type(names + "{GOTO}A5~" + c.typed + "~");
        if (*c.panel)
            EXPECT_EQ(screen_row(out, 0), cell_line(std::string("A5: ") + c.panel)) << c.typed;
        else
            EXPECT_EQ(screen_row(out, 0), cell_line("A5:", "EDIT")) << c.typed;
    }
}

TEST_F(RangeNamesTest, LabelsNameTheirNeighbours) {
    struct Case {
        const char* direction;
        const char* at;       // where the labels are
        const char* named;    // the cells JAN, FEB and MAR name, as EDIT shows them
    };
    const Case cases[] = {
        {"R", "B2", "+C2+C3+C4"},
        {"D", "B2", "+B3+B4+B5"},
        {"L", "B2", "+A2+A3+A4"},
        {"U", "B2", "+B1+B2+B3"},
    };
    for (const Case& c : cases) {
        const std::string keys = std::string("{GOTO}") + c.at + "~JAN~{DOWN}FEB~{DOWN}mar~{UP 2}/RNL" + c.direction +
                                 "{DOWN 2}~{GOTO}F9~+JAN+FEB+MAR~";
        EXPECT_EQ(screen_row(type(keys), 0), cell_line("F9: +JAN+FEB+MAR")) << c.direction;
        EXPECT_EQ(screen_row(type(keys + "{EDIT}"), 1), c.named) << c.direction;
    }
    // Off the sheet's edge the name is undefined: it cannot be used.
    const std::string out = type("JAN~/RNLL~{GOTO}F9~+JAN~");
    EXPECT_EQ(screen_row(out, 0), cell_line("F9:", "EDIT"));
    EXPECT_EQ(screen_row(type("JAN~/RNLL~/RND"), 2), "JAN");
    // Created again, it takes its new range.
    EXPECT_EQ(screen_row(type("JAN~/RNLL~" + create("jan", "B5") + "{GOTO}F9~+JAN~{EDIT}"), 1), "+B5");
}

TEST_F(RangeNamesTest, ARangeForAnUndefinedNameRewritesNoFormula) {
    // JAN names no cell (left of column A); C1 refers to B5 and keeps it.
    const std::string out = type("JAN~/RNLL~/WGRM{GOTO}C1~+B5~{CALC}" + create("jan", "B5"));
    EXPECT_EQ(screen_row(out, 0), cell_line("C1: +JAN"));
    EXPECT_FALSE(g_formula_list.reorder_needed);
    EXPECT_FALSE(g_program.calc_pending);
}

TEST_F(RangeNamesTest, DeleteAndResetLeaveFormulasAlone) {
    const std::string keys = create("one", "B1") + create("same", "B1") + "{GOTO}A3~+B1~";
    EXPECT_EQ(screen_row(type(keys), 0), cell_line("A3: +ONE"));
    EXPECT_EQ(screen_row(type(keys + "/RNDone~"), 0), cell_line("A3: +SAME"));
    std::string out = type(keys + "/RNR");
    EXPECT_EQ(screen_row(out, 0), cell_line("A3: +B1"));
    EXPECT_EQ(cell(out, "A3"), "A3 formula FF 0000000000000000 010180FEBF03");
    EXPECT_EQ(screen_row(type(keys + "/RNR/RND"), 2), "");

    out = type(keys + "/RNDnone~");
    EXPECT_NE(screen_row(out, 24).find("Range name does not exist"), std::string::npos);
}

TEST_F(RangeNamesTest, NameKeyAtARangePrompt) {
    const std::string names = create("block", "B2..C3") + create("alpha", "E5");
    // The list replaces the pointed address; ENTER takes the highlighted name.
    std::string out = type(names + "/RFF0~{NAME}");
    EXPECT_EQ(screen_row(out, 1), "Enter range to format:");
    EXPECT_EQ(screen_row(out, 2), "ALPHA           BLOCK");
    out = type(names + "/RFF0~{NAME}{RIGHT}~");
    EXPECT_EQ(cell(out, "C3"), "C3 blank 80");
    EXPECT_EQ(cell(out, "E5"), "");
    // A typed key leaves the list and starts the address; ESC points again.
    out = type(names + "/RFF0~{NAME}e5~");
    EXPECT_EQ(cell(out, "E5"), "E5 blank 80");
    out = type(names + "/RFF0~{NAME}{ESC}{DOWN}~");
    EXPECT_EQ(cell(out, "A2"), "A2 blank 80");
}

TEST_F(RangeNamesTest, NamesAndReferencesSurviveSaveAndRetrieve) {
    // Names and formulas, then a column inserted at B, row 3 deleted (a
    // cell of SALES, and one a formula refers to alone) and a formula moved.
    const std::string sheet = create("sales", "B2..B5") + create("rate", "$A$1") + "{GOTO}B2~7~{DOWN}8~" +
                              "{GOTO}C10~@SUM(SALES)*RATE~{DOWN}+$B$3~{DOWN}@SUM($B$2..$B$5)~" +
                              "{GOTO}B1~/WIC~{GOTO}A3~/WDR~{GOTO}D9~/MD9~F9~";
    const std::string saved = type(sheet + "/FSnames~");
    EXPECT_EQ(cell(saved, "D10"), "D10 formula FF 7FF0000000000000 01FFFFFFFF03");
    // A fresh start reads the file back.
    const std::string retrieved = type("/FRnames~");
    EXPECT_EQ(listing(retrieved), listing(saved));
    struct Case {
        const char* cell;
        const char* panel;
        const char* edit;
    };
    const Case cases[] = {
        {"F9", "@SUM(SALES)*RATE", "@SUM(C2..C4)*A1"},
        {"D10", "+ERR", "+ERR"},
        {"D11", "@SUM($SALES)", "@SUM($C$2..$C$4)"},
    };
    for (const Case& c : cases) {
        const std::string goto_cell = std::string("/FRnames~{GOTO}") + c.cell + "~";
        EXPECT_EQ(screen_row(type(goto_cell), 0), cell_line(std::string(c.cell) + ": " + c.panel)) << c.cell;
        EXPECT_EQ(screen_row(type(goto_cell + "{EDIT}"), 1), c.edit) << c.cell;
    }
    EXPECT_EQ(screen_row(type("/FRnames~/RND"), 2), "RATE            SALES");
}

}  // namespace
}  // namespace clc::testing
