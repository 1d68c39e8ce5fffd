// The /X commands: jumps, subroutines, conditions, user input into cells and
// the user menus; and macros driving the program's own prompts.
#include "macro_fixture.h"

namespace clc::testing {
namespace {

// The macro runs down A1 to A4. MACROS.WKS already exists, since run_macros wrote it to hold the
// macro, so the save asks for confirmation and the R in A4 answers Replace.
TEST_F(MacroTest, AMacroTypesIntoMenusAndEveryKindOfPrompt) {
    // Menus, a width, a number of decimals, a range, entries, and a file
    // name with its Cancel/Replace confirmation.
    const std::string out = run_macros({{"A1", "'/WGC12~"},
                                        {"A2", "'/RFF1~B2..B3~"},
                                        {"A3", "'{GOTO}B2~2.5~{DOWN}+B2*2~"},
                                        {"A4", "'/FSmacros~R"}},
                                       {{"\\A", "A1"}}, "{ALT-A}");
    // 4004000000000000 is 2.5 as a double. The byte before it is 81, not the FF of a cell in the
    // default format, because /RFF1 covered B2..B3.
    EXPECT_EQ(cell(out, "B2"), "B2 number 81 4004000000000000");
    EXPECT_EQ(formula_value(out, "B3"), "4014000000000000");
    // With columns 12 wide, the 25 characters of A3 run on to the right: the first 12 fill column
    // A, B3's own 5.0 hides the next 12, and the last one, "~", shows in column C.
    EXPECT_EQ(screen_row(out, 6), "3   {GOTO}B2~2.5        5.0 ~");
    EXPECT_EQ(screen_row(out, 0), cell_line("B3: (F1) +B2*2"));
    EXPECT_EQ(message(out), "");
    // The file was replaced and holds the entries too.
    EXPECT_NE(dir_.read("MACROS.WKS").find(std::string("\0\0\0\0\0\0\x04\x40", 8)), std::string::npos);
}

TEST_F(MacroTest, AMacroSavesAndRetrievesAFile) {
    // Retrieve replaces the cells the macro reads, so it ends the macro.
    const std::string out = run_macros(
        {{"A1", "'{GOTO}D1~kept~/FSsaved~"}, {"A2", "'{GOTO}D2~not saved~/FRsaved~"}, {"A3", "'{GOTO}D3~not run~"}},
        {{"\\A", "A1"}}, "{ALT-A}");
    EXPECT_TRUE(dir_.exists("SAVED.WKS"));
    EXPECT_EQ(cell(out, "D1"), "D1 label FF 'kept");
    // D2 was filled after the save, so it is not in the file that replaces the worksheet.
    EXPECT_EQ(cell(out, "D2"), "");
    EXPECT_EQ(cell(out, "D3"), "");
    EXPECT_EQ(command_indicator(out), "");
}

// The text after each command is the check: D1 would be filled if /XG came back to A1, and D3 if
// reading went on past /XQ.
TEST_F(MacroTest, GoToContinuesAtTheLocationAndQuitEndsTheMacro) {
    const std::string out = run_macros(
        {{"A1", "'/XGC1~{GOTO}D1~skipped~"}, {"C1", "'{GOTO}D2~here~/XQ{GOTO}D3~after~"}}, {{"\\A", "A1"}}, "{ALT-A}");
    EXPECT_EQ(cell(out, "D1"), "");
    EXPECT_EQ(cell(out, "D2"), "D2 label FF 'here");
    EXPECT_EQ(cell(out, "D3"), "");
    EXPECT_EQ(command_indicator(out), "");
}

TEST_F(MacroTest, EscAtALocationEndsTheCommandAndTheMacroGoesOn) {
    // The closing /XR is a probe: if the cancelled /XC had left a place to return to, it would
    // return there without the error.
    for (const char* macro : {"'/XG{ESC}{GOTO}D1~x~/XR", "'/XC{ESC}{GOTO}D1~x~/XR"}) {
        const std::string out = run_macros({{"A1", macro}}, {{"\\A", "A1"}}, "{ALT-A}");
        EXPECT_EQ(cell(out, "D1"), "D1 label FF 'x") << macro;
        EXPECT_EQ(message(out), "Macro return without macro call") << macro;   // nothing was called
    }
}

TEST_F(MacroTest, IfContinuesInTheCellUnlessTheValueIsZero) {
    struct Case {
        const char* formula;
        const char* result;
    };
    // Only a value of zero counts as false, whether typed or computed as in 2-2. Negative numbers,
    // @ERR and @NA count as true.
    const Case cases[] = {{"0", "'no"}, {"2-2", "'no"}, {"1", "'yes"}, {"-1", "'yes"}, {"@ERR", "'yes"}, {"@NA", "'yes"}};
    for (const Case& c : cases) {
        // On zero the rest of A1 is skipped and reading goes on in A2, which writes "no".
        // Otherwise A1 writes "yes", and its /XQ keeps the macro from running on into A2 and
        // overwriting D1.
        const std::string out = run_macros({{"A1", std::string("'/XI") + c.formula + "~{GOTO}D1~yes~/XQ"}, {"A2", "'{GOTO}D1~no~"}},
                                           {{"\\A", "A1"}}, "{ALT-A}");
        EXPECT_EQ(cell(out, "D1"), std::string("D1 label FF ") + c.result) << c.formula;
    }
}

TEST_F(MacroTest, IfWithAFormulaThatDoesNotCompileIsAnError) {
    const std::string out = run_macros({{"A1", "'/XI1+~{GOTO}D1~yes~"}}, {{"\\A", "A1"}}, "{ALT-A}");
    // The formula 1+ lacks its right operand, so there is no value to test.
    EXPECT_EQ(message(out), "Illegal number input");
    EXPECT_EQ(cell(type("{ALT-A}~"), "D1"), "");
}

// B1 calls C1, which calls D1 and so on: each cell but the last calls the
// next column's and returns; the last writes how deep it ran. A1 writes
// "back" after its call returns.
std::vector<SheetCell> calls(int depth) {
    // For a depth of 3, A1 calls B1, B1 calls C1, C1 calls D1, and D1 writes 3 to Z1. Column names
    // here are one letter, and Z1 and Z2 take the results, so the depth must be from 1 to 24.
    std::vector<SheetCell> cells = {{"A1", "'/XCB1~{GOTO}Z2~back~"}};
    for (int level = 1; level < depth; ++level)
        cells.push_back({std::string(1, char('A' + level)) + "1", std::string("'/XC") + char('A' + level + 1) + "1~/XR"});
    cells.push_back({std::string(1, char('A' + depth)) + "1", "'{GOTO}Z1~" + std::to_string(depth) + "~/XR"});
    return cells;
}

TEST_F(MacroTest, CallsNestSixteenDeepAndReturnInOrder) {
    const std::string out = run_macros(calls(16), {{"\\A", "A1"}}, "{ALT-A}");
    EXPECT_EQ(cell(out, "Z1"), "Z1 integer FF 16");
    // "back" appears only after all sixteen returns, the last of which resumes A1 behind its own
    // call.
    EXPECT_EQ(cell(out, "Z2"), "Z2 label FF 'back");
    EXPECT_EQ(message(out), "");
}

TEST_F(MacroTest, NestingAndReturnErrors) {
    EXPECT_EQ(message(run_macros(calls(17), {{"\\A", "A1"}}, "{ALT-A}")), "Too many nesting levels in macro calls");
    EXPECT_EQ(message(run_macros({{"A1", "'/XR"}}, {{"\\A", "A1"}}, "{ALT-A}")), "Macro return without macro call");
    EXPECT_EQ(message(run_macros({{"A1", "'/XZ"}}, {{"\\A", "A1"}}, "{ALT-A}")), "Illegal /X command in macro");
}

TEST_F(MacroTest, XOutsideAMacroBeeps) {
    type("/X");
    EXPECT_EQ(beeps(), 1);
}

// The second command is written /xn to show that case does not matter. Each command takes its
// prompt up to the first "~" and its target cell up to the next.
TEST_F(MacroTest, LabelAndNumberInputStoreWhatTheUserTypes) {
    const std::vector<SheetCell> macro = {{"A1", "'/XLYour name: ~D1~/xnHow many? ~D2~{GOTO}D3~+D2*2~"}};
    std::string out = run_macros(macro, {{"\\A", "A1"}}, "{ALT-A}Ann~");
    EXPECT_EQ(screen_row(out, 1), "How many?");
    EXPECT_EQ(command_indicator(out), "CMD");
    // A failed number is refused and asked again.
    out = run_macros(macro, {{"\\A", "A1"}}, "{ALT-A}Ann~3*~~3*4~");
    EXPECT_EQ(cell(out, "D1"), "D1 label FF 'Ann");
    // The input 3*4 is stored as its value, the integer 12, and not as a formula.
    EXPECT_EQ(cell(out, "D2"), "D2 integer FF 12");
    // This is 24 as a double, so D3 was computed from the number just typed into D2.
    EXPECT_EQ(formula_value(out, "D3"), "4038000000000000");
    EXPECT_EQ(command_indicator(out), "");
}

// Unlike ESC at the location of /XG or /XC, which cancels that command alone, ESC here ends the
// whole macro, so neither D1 nor D2 is written.
TEST_F(MacroTest, EscAtAUserPromptStopsTheMacro) {
    const std::vector<SheetCell> macro = {{"A1", "'/XLName: ~D1~{GOTO}D2~after~"}};
    for (const char* keys : {"{ALT-A}{ESC}", "{ALT-A}An{BREAK}"}) {
        const std::string out = run_macros(macro, {{"\\A", "A1"}}, keys);
        EXPECT_EQ(cell(out, "D1"), "") << keys;
        EXPECT_EQ(cell(out, "D2"), "") << keys;
        EXPECT_EQ(screen_row(out, 0), cell_line("A1: '/XLName: ~D1~{GOTO}D2~after~")) << keys;
    }
}

// Eight items right of B1 with their help lines below and their actions in
// row 3; A1 opens the menu and writes "esc" when the user leaves it.
std::vector<SheetCell> menu_sheet(int items) {
    // Nine names allow one item more than a legal menu holds; a larger count would read past the
    // array. "alpha" is in lower case because the menu is expected to capitalize it.
    const char* names[] = {"alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India"};
    std::vector<SheetCell> cells = {{"A1", "'/XMB1~{GOTO}Z1~esc~"}};
    // Item 2, for example, puts Charlie in D1, its help line in D2 and its action in D3.
    for (int i = 0; i < items; ++i) {
        const std::string col(1, char('B' + i));
        cells.push_back({col + "1", std::string("'") + names[i]});
        cells.push_back({col + "2", std::string("'help for ") + names[i]});
        cells.push_back({col + "3", std::string("'{GOTO}Z1~") + names[i] + "~"});
    }
    return cells;
}

TEST_F(MacroTest, AUserMenuOfEightItemsIsChosenByLetterOrPointer) {
    std::string out = run_macros(menu_sheet(8), {{"\\M", "A1"}}, "{ALT-M}{RIGHT}");
    EXPECT_EQ(screen_row(out, 1), "Alpha  Bravo  Charlie  Delta  Echo  Foxtrot  Golf  Hotel");
    EXPECT_EQ(screen_row(out, 2), "help for Bravo");
    // On 80 columns the CMD field starts at column 80 - 9 = 71, and the mode follows it.
    EXPECT_EQ(screen_row(out, 0).substr(71), "CMD MENU");
    struct Case {
        const char* keys;
        const char* chosen;
    };
    // Letters choose in either case. {END} moves to Hotel, so {LEFT} after it gives Golf, and
    // {ESC} resumes A1 behind the /XM command.
    for (const Case& c : {Case{"{ALT-M}e", "'Echo"}, Case{"{ALT-M}H", "'Hotel"}, Case{"{ALT-M}{RIGHT 2}~", "'Charlie"},
                          Case{"{ALT-M}{END}{LEFT}~", "'Golf"}, Case{"{ALT-M}{ESC}", "'esc"}}) {
        out = run_macros(menu_sheet(8), {{"\\M", "A1"}}, c.keys);
        EXPECT_EQ(cell(out, "Z1"), std::string("Z1 label FF ") + c.chosen) << c.keys;
        EXPECT_EQ(command_indicator(out), "") << c.keys;
    }
    // A user menu has no help screen; BREAK in it stops the macro.
    out = run_macros(menu_sheet(8), {{"\\M", "A1"}}, "{ALT-M}{HELP}");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(screen_row(out, 0).substr(71), "CMD MENU");
    out = run_macros(menu_sheet(8), {{"\\M", "A1"}}, "{ALT-M}{BREAK}");
    // BREAK differs from ESC: A1 is not resumed, so "esc" is not written.
    EXPECT_EQ(cell(out, "Z1"), "");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: '/XMB1~{GOTO}Z1~esc~"));
}

TEST_F(MacroTest, IllegalUserMenus) {
    struct Case {
        std::vector<SheetCell> cells;
        const char* why;
    };
    // Counting two blanks after each name, four names take 4 * (18 + 2) = 80 columns, which is
    // already too wide.
    std::vector<SheetCell> wide = {{"A1", "'/XMB1~"}};
    for (const char* col : {"B", "C", "D", "E"}) wide.push_back({std::string(col) + "1", "'" + std::string(18, 'w')});
    const Case cases[] = {
        {menu_sheet(9), "nine items"},
        {{{"A1", "'/XMB1~"}}, "no item"},
        {wide, "four names of 18 need 80 columns"},
    };
    for (const Case& c : cases) EXPECT_EQ(message(run_macros(c.cells, {{"\\M", "A1"}}, "{ALT-M}")), "Illegal menu") << c.why;
}

TEST_F(MacroTest, AMenuItemShowsANumberInItsCellsFormat) {
    // The macro formats B1 before it opens the menu, so the item shows as currency without
    // decimals.
    const std::string out = run_macros({{"A1", "'/RFC0~B1~/XMB1~"}, {"B1", "1234"}, {"C1", "'other"}}, {{"\\M", "A1"}}, "{ALT-M}");
    EXPECT_EQ(screen_row(out, 1), "$1,234  Other");
    // A cell in the default format shows in the window's global format.
    const std::string global = run_macros({{"A1", "'/WGFF2~/XMB1~"}, {"B1", "42"}}, {{"\\M", "A1"}}, "{ALT-M}");
    EXPECT_EQ(screen_row(global, 1), "42.00");
}

TEST_F(MacroTest, InsertingARowAboveTheMacroKeepsItReadingTheSameText) {
    // {HOME} puts the pointer in row 1, so the new row moves the macro from A5 to A6 while it is
    // being read. The reading position must move along, or the macro would go on in the now blank
    // A5 and end there.
    const std::string out =
        run_macros({{"A5", "'{HOME}/WIR~{GOTO}D1~ok~"}, {"A6", "'{GOTO}D2~next~"}}, {{"\\A", "A5"}}, "{ALT-A}");
    EXPECT_EQ(cell(out, "A6"), "A6 label FF '{HOME}/WIR~{GOTO}D1~ok~");
    EXPECT_EQ(cell(out, "D1"), "D1 label FF 'ok");
    // The cell after A6 is now A7, the former A6, so the macro goes on to "next" and does not read
    // its first label again.
    EXPECT_EQ(cell(out, "D2"), "D2 label FF 'next");
}

}  // namespace
}  // namespace clc::testing
