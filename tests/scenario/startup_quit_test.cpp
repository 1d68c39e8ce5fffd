// From the sign-on box to READY, and out again through the Quit menu.
#include "scenario_fixture.h"

namespace clc::testing {
namespace {

using StartupQuitTest = ScenarioTest;

TEST_F(StartupQuitTest, AnyKeyDismissesTheSignOnBoxAndEnterOrEscTheMessage) {
    // These keys go to run() without kPastStartup, so the first one is spent on the sign-on box.
    // Even "/" opens no menu here: row 0 holds only ERROR, in the last five of the 80 columns.
    for (const std::string keys : {"x", "~", "{ESC}", "{DOWN}", "/"}) {
        std::string out = run(keys);
        EXPECT_EQ(screen_row(out, 24), "Missing or illegal configuration file") << keys;
        EXPECT_EQ(screen_row(out, 0), at(75, "ERROR")) << keys;
        EXPECT_EQ(screen_row(out, 8), "") << keys << ": the box is gone";
    }
    // The first key takes away the box, the second the message, which also clears row 24.
    for (const std::string keys : {"x~", "x{ESC}"}) {
        std::string out = run(keys);
        EXPECT_EQ(screen_row(out, 0), cell_line("A1:")) << keys;
        EXPECT_EQ(screen_row(out, 24), "") << keys;
    }
}

TEST_F(StartupQuitTest, ReadyOn80By25ShowsColumnsAToHAndRows1To20) {
    const std::string out = type("");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    for (int r : {1, 2}) EXPECT_EQ(screen_row(out, r), "") << r;
    // Each letter sits in the middle of its 9-wide column, after the 4 columns of row numbers: A
    // at 4 + 4 = 8, H at 4 + 7 * 9 + 4 = 71.
    EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9));
    for (int r = 0; r < 20; ++r) EXPECT_EQ(screen_row(out, 4 + r), std::to_string(r + 1)) << r;
    EXPECT_EQ(screen_row(out, 24), "");
    // A1 takes screen columns 4 to 12 of row 4, so both ends are checked, and 13, the first column
    // of B1, must be plain.
    EXPECT_TRUE(highlighted(4, 4) && highlighted(12, 4)) << "the pointer covers A1";
    EXPECT_FALSE(highlighted(13, 4));
    EXPECT_TRUE(listing(out).empty());
}

TEST_F(StartupQuitTest, ReadyOn132By43ShowsTheColumnsAndRowsThatFit) {
    // With no keys the box is still up. It is placed from the screen's centre, so here the name is
    // at row 17, column 62; on 80 by 25 the same sums give row 8, column 36.
    std::string out = run("", false, 132, 43);
    EXPECT_EQ(screen_row(out, 43 / 2 - 4), at(132 / 2 - 16 + 12, "Calcora"));

    // 124 columns for cells hold 13 of width 9; 38 rows between the border
    // and the bottom line.
    out = type("", 132, 43);
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:"));
    EXPECT_EQ(screen_row(out, 3), border({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"}, 9));
    EXPECT_EQ(screen_row(out, 4), "1");
    EXPECT_EQ(screen_row(out, 41), "38");
    EXPECT_EQ(screen_row(out, 42), "");

    // The pointer can go to the last visible column and row without scrolling.
    out = type("{RIGHT 12}{DOWN 37}Last~", 132, 43);
    EXPECT_EQ(screen_row(out, 0), cell_line("M38: 'Last"));
    EXPECT_EQ(screen_row(out, 3).substr(0, 9), "        A");
    // The row number "38" already fills two columns, hence the - 2: the label starts at 4 + 12 * 9
    // = 112, the left edge of M.
    EXPECT_EQ(screen_row(out, 41), "38" + at(4 + 12 * 9 - 2, "Last"));
}

TEST_F(StartupQuitTest, QuitMenuOffersNoThenYes) {
    const std::string out = type("/Q");
    // The third line describes the highlighted item, so it shows that No is the one ENTER would
    // take.
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "MENU"));
    EXPECT_EQ(screen_row(out, 1), "No  Yes");
    EXPECT_EQ(screen_row(out, 2), "Do not end Calcora session; return to READY mode");
    EXPECT_EQ(screen_row(type("/Q{RIGHT}"), 2), "End Calcora session (Remember to save your worksheet first)");
}

TEST_F(StartupQuitTest, QuitYesEndsTheRunWithNothingMorePrintedAndABlankScreen) {
    for (const std::string keys : {"/QY", "/qy", "/Q{RIGHT}~"}) {
        // Keys left over after the program ended are never read.
        const std::string out = type("Hello~" + keys + "More~/");
        EXPECT_EQ(status_, 0) << keys;
        EXPECT_EQ(out, "") << keys;
        // The output is empty after a quit, so the rows are read from g_screen itself.
        for (int r = 0; r < 25; ++r) EXPECT_EQ(screen_row_text(g_screen, r), "") << keys << " row " << r;
    }
}

TEST_F(StartupQuitTest, QuitNoReturnsToReadyWithTheWorksheetKept) {
    for (const std::string keys : {"/QN", "/Q~"}) {
        const std::string out = type("Hello~" + keys);
        EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'Hello")) << keys;
        EXPECT_EQ(screen_row(out, 1), "") << keys;
        EXPECT_EQ(screen_row(out, 2), "") << keys;
        EXPECT_EQ(cell(out, "A1"), "A1 label FF 'Hello") << keys;
    }
    // ESC in the Quit menu goes back to the main menu with Quit highlighted.
    const std::string out = type("/Q{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Worksheet  Range  Copy  Move  File  Print  Graph  Data  Quit");
    EXPECT_EQ(screen_row(out, 2), "End Calcora session (Have you saved your work ?)");
    // Quit is the last item of the row above and covers columns 56 to 59; column 0 belongs to
    // Worksheet.
    EXPECT_TRUE(highlighted(56, 1) && highlighted(59, 1));
    EXPECT_FALSE(highlighted(0, 1));
}

}  // namespace
}  // namespace clc::testing
