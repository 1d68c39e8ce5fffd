// Keystroke macros: labels typed as keys cell by cell, key names and counts,
// the pause, single step, BREAK, and the macro that starts by itself.
#include "frame/program_state.h"
#include "macro/macro_state.h"
#include "macro_fixture.h"

namespace clc::testing {
namespace {

TEST_F(MacroTest, AMacroErasesThePointersCellAndEndsAtTheBlankBelow) {
    const std::string out = run_macros({{"A1", "'/RE~"}, {"C3", "'x"}}, {{"\\A", "A1"}}, "{GOTO}C3~{ALT-A}");
    EXPECT_EQ(cell(out, "C3"), "");
    EXPECT_EQ(cell(out, "A1"), "A1 label FF '/RE~");
    EXPECT_EQ(screen_row(out, 0), cell_line("C3:"));
    EXPECT_EQ(beeps(), 0);
}

TEST_F(MacroTest, ReadsDownTheColumnUntilACellThatIsNoLabel) {
    std::string out = run_macros({{"A1", "'{GOTO}D1~"}, {"A2", "'one~"}, {"A3", "5"}, {"A4", "'{GOTO}D2~two~"}},
                                       {{"\\M", "A1..A2"}}, "{ALT-M}");
    EXPECT_EQ(cell(out, "D1"), "D1 label FF 'one");
    EXPECT_EQ(cell(out, "D2"), "");
    EXPECT_EQ(screen_row(out, 0), cell_line("D1: 'one"));
    // The last row of the worksheet has no cell below it to read.
    out = run_macros({{"A2048", "'{GOTO}D1~last~"}}, {{"\\M", "A2048"}}, "{ALT-M}");
    EXPECT_EQ(cell(out, "D1"), "D1 label FF 'last");
    EXPECT_EQ(command_indicator(out), "");
}

TEST_F(MacroTest, KeyNamesIgnoreCaseAndTakeRepeatCounts) {
    struct Case {
        const char* macro;
        const char* listed;   // the cell it leaves
    };
    const Case cases[] = {
        {"'{GOTO}C5~{up}{Up}{UP}x~", "C2 label FF 'x"},
        {"'{goto}C5~{down 3}{LEFT 2}x~", "A8 label FF 'x"},
        {"'{GOTO}C5~ab{BS}c~", "C5 label FF 'ac"},
        {"'{GOTO}C5~ab~{EDIT}{bs}z~", "C5 label FF 'az"},
        {"'{GOTO}C5~{HOME}+{RIGHT}~", "A1 formula FF 0000000000000000 010180008003"},
    };
    for (const Case& c : cases) {
        const std::string out = run_macros({{"Z1", c.macro}}, {{"\\A", "Z1"}}, "{ALT-A}");
        const std::string address = std::string(c.listed).substr(0, 2);
        EXPECT_EQ(cell(out, address), c.listed) << c.macro;
        EXPECT_EQ(beeps(), 0) << c.macro;
    }
}

TEST_F(MacroTest, AByteThatIsNoKeyIsPassedOver) {
    const std::string out = run_macros({{"A1", "'{GOTO}C3~a\xFF" "b~"}}, {{"\\A", "A1"}}, "{ALT-A}");
    EXPECT_EQ(cell(out, "C3"), "C3 label FF 'ab");
    EXPECT_EQ(command_indicator(out), "");
}

TEST_F(MacroTest, AnUnknownKeyNameStopsTheMacroWithAnError) {
    for (const char* macro : {"'ab{UPP}~", "'ab{UP 0}~", "'ab{UP", "'ab{DOWN x}~", "'ab{}~"}) {
        std::string out = run_macros({{"A1", macro}}, {{"\\A", "A1"}}, "{GOTO}C5~{ALT-A}");
        EXPECT_EQ(message(out), "Unrecognized key name {...}") << macro;
        out = type("{GOTO}C5~{ALT-A}~");
        EXPECT_EQ(screen_row(out, 0), cell_line("C5:")) << macro;
        EXPECT_EQ(cell(out, "C5"), "") << macro;
    }
}

TEST_F(MacroTest, ThePauseWaitsForTheUserWhoseEnterResumesTheMacro) {
    const std::vector<SheetCell> macro = {{"A1", "'{GOTO}C3~{?}~"}};
    std::string out = run_macros(macro, {{"\\A", "A1"}}, "{ALT-A}hel");
    EXPECT_EQ(screen_row(out, 1), "hel");
    EXPECT_EQ(command_indicator(out), "CMD");
    // The user's ENTER only resumes; the macro's own "~" stores the entry.
    // MACRO keys meanwhile are ignored without a beep.
    out = run_macros(macro, {{"\\A", "A1"}}, "{ALT-A}{ALT-A}hello~");
    EXPECT_EQ(cell(out, "C3"), "C3 label FF 'hello");
    EXPECT_EQ(screen_row(out, 0), cell_line("C3: 'hello"));
    EXPECT_EQ(beeps(), 0);
}

TEST_F(MacroTest, BreakStopsAMacroAndTheNextKeysAreTheUsers) {
    const std::string out = run_macros({{"A1", "'{GOTO}C3~{?}~/XQ"}}, {{"\\A", "A1"}}, "{ALT-A}hel{BREAK}x~");
    EXPECT_EQ(cell(out, "C3"), "C3 label FF 'x");
    EXPECT_EQ(screen_row(out, 0), cell_line("C3: 'x"));
    EXPECT_EQ(message(out), "");
}

TEST_F(MacroTest, AMacroStoppedByAnErrorOrBreakLeavesNothingBehind) {
    // Each stops with the pointer in row 1, whose insertion follows; the
    // stopped macro's last cell stays where it was, and the next macro
    // starts with no call to return to.
    struct Case {
        const char* macro;    // in A1
        const char* after;    // the keys that dismiss the stop
        CellRef stopped_at;
    };
    const Case cases[] = {
        {"'{GOTO}D1~{UPP}", "~", {0, 0}},
        {"'{GOTO}D1~/XCB1~", "~", {1, 0}},   // B1 holds the bad key name
        {"'{GOTO}D1~{?}~", "{BREAK}", {0, 0}},
        {"'{GOTO}D1~/XLName: ~D1~", "{BREAK}", {0, 0}},
    };
    for (const Case& c : cases) {
        const std::string out = run_macros({{"A1", c.macro}, {"B1", "'{UPP}"}, {"A3", "'/XR"}},
                                           {{"\\A", "A1"}, {"\\R", "A3"}}, std::string("{ALT-A}") + c.after + "{ALT-R}");
        EXPECT_EQ(message(out), "Macro return without macro call") << c.macro;
        run_macros({{"A1", c.macro}, {"B1", "'{UPP}"}}, {{"\\A", "A1"}}, std::string("{ALT-A}") + c.after + "/WIR~");
        EXPECT_EQ(g_macro.at.cell, c.stopped_at) << c.macro;
        EXPECT_EQ(g_program.macro_state, MacroState::Off) << c.macro;
    }
}

TEST_F(MacroTest, AMacroKeyWithoutAMacroBeeps) {
    // \\B names a blank cell: that macro starts and ends at once. So does
    // \\D, whose row was deleted: the name stays, undefined.
    const std::string out =
        run_macros({{"A1", "'abc~"}, {"A7", "'{GOTO}D1~x~"}}, {{"\\A", "A1"}, {"\\B", "A5"}, {"\\D", "A7"}},
                   "{ALT-C}{ALT-B}{GOTO}A7~/WDR~{ALT-D}");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(cell(out, "D1"), "");
    EXPECT_EQ(command_indicator(out), "");
}

TEST_F(MacroTest, SingleStepTakesOneKeystrokePerKeyPress) {
    const std::vector<SheetCell> macro = {{"A1", "'{GOTO}C3~ab~"}};
    // Five presses: GOTO, "C", "3", ENTER and "a" are taken.
    std::string out = run_macros(macro, {{"\\A", "A1"}}, "{STEP}{ALT-A}xxxxx");
    EXPECT_EQ(screen_row(out, 1), "a");
    EXPECT_EQ(command_indicator(out), "SST");
    EXPECT_EQ(screen_row(out, 24).substr(46, 4), "STEP");
    // The end of the label takes a press of its own; then the blank A2
    // ends the macro without one.
    out = run_macros(macro, {{"\\A", "A1"}}, "{STEP}{ALT-A}xxxxxxx");
    EXPECT_EQ(cell(out, "C3"), "C3 label FF 'ab");
    EXPECT_EQ(command_indicator(out), "SST");
    out = run_macros(macro, {{"\\A", "A1"}}, "{STEP}{ALT-A}xxxxxxxx");
    EXPECT_EQ(command_indicator(out), "");
    EXPECT_EQ(screen_row(out, 0), cell_line("C3: 'ab"));
}

TEST_F(MacroTest, BreakWhileSingleStepWaitsStopsTheMacroWithoutAMessage) {
    const std::string out =
        run_macros({{"A1", "'{GOTO}C3~ab~"}}, {{"\\A", "A1"}}, "{STEP}{ALT-A}xxxxx{BREAK}{STEP}z~");
    EXPECT_EQ(cell(out, "C3"), "C3 label FF 'z");
    EXPECT_EQ(message(out), "");
    EXPECT_EQ(command_indicator(out), "");
}

TEST_F(MacroTest, TheAutomaticMacroRunsAfterRetrieve) {
    const std::string out = run_macros({{"A1", "'{GOTO}C2~auto~"}}, {{"\\0", "A1"}}, "");
    EXPECT_EQ(cell(out, "C2"), "C2 label FF 'auto");
}

TEST_F(MacroTest, TheAutomaticMacroRunsAfterTheAutoload) {
    type("/WGDU");   // a configuration file, which the autoload needs
    write_sheet("AUTOCLC", {{"A1", "'{GOTO}C2~auto~"}}, {{"\\0", "A1"}});
    const std::string out = run("x", true);
    EXPECT_EQ(cell(out, "C2"), "C2 label FF 'auto");
    EXPECT_EQ(screen_row(out, 0), cell_line("C2: 'auto"));
}

}  // namespace
}  // namespace clc::testing
