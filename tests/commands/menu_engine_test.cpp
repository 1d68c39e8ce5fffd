/*
 * Checks the menu engine by feeding it keys and then reading the panel rows, the highlight, the
 * beeps and the program state. The first tests go through the real main menu, from the slash key
 * down to Quit. The later ones open small tables of their own with open_menu, whose handlers
 * record the choice they are given and return Again or Done, so the engine's side of that exchange
 * can be seen. Global state carries the results, so it is read right after the keys have run.
 */
#include "menu_fixture.h"

namespace clc {
namespace {

using test::MenuTest;
using test::Outcome;

constexpr std::string_view kMainItems = "Worksheet  Range  Copy  Move  File  Print  Graph  Data  Quit";
constexpr std::string_view kWorksheetHelp = "Global, Insert, Delete, Column-Width, Erase, Titles, Window, Status";
constexpr std::string_view kQuitHelp = "End Calcora session (Have you saved your work ?)";

TEST_F(MenuTest, SlashShowsTheMainMenuWithItsFirstItemHighlighted) {
    run("/");
    EXPECT_EQ(row(1), kMainItems);
    EXPECT_EQ(row(2), kWorksheetHelp);
    EXPECT_EQ(lit(1).substr(0, 11), "#########..");
    // Nothing after the nine letters of Worksheet may be lit, so one item is highlighted at a
    // time.
    EXPECT_EQ(lit(1).find('#', 9), std::string::npos);
    EXPECT_EQ(g_program.mode, Mode::Menu);
    EXPECT_EQ(g_program.help_context, 128);
    EXPECT_EQ(row(0).substr(75), "MENU");
}

TEST_F(MenuTest, HighlightKeysMoveAndWrap) {
    struct Case {
        const char* keys;
        std::string_view help;
    };
    // The help line tells which item is highlighted. LEFT from Worksheet wraps to Quit, and RIGHT
    // from Quit, reached by END, wraps to Worksheet.
    const Case cases[] = {
        {"/{RIGHT}", "Format, Label-Prefix, Erase, Name, Justify, Protect, Unprotect, Input"},
        {"/{LEFT}", kQuitHelp},
        {"/{END}{RIGHT}", kWorksheetHelp},
        {"/{END}{LEFT}", "Fill, Table, Sort, Query, Distribution"},
        {"/{RIGHT 3}{HOME}", kWorksheetHelp},
    };
    for (const Case& c : cases) {
        run(c.keys);
        EXPECT_EQ(row(2), c.help) << c.keys;
        EXPECT_EQ(row(1), kMainItems) << c.keys;
    }
    run("/{LEFT}");
    EXPECT_EQ(lit(1).substr(55, 6), ".####.");   // Quit, the last item
}

TEST_F(MenuTest, LetterChoosesItsItemInEitherCase) {
    for (const char* keys : {"/w", "/W"}) {
        run(keys);
        EXPECT_EQ(row(1), "Global  Insert  Delete  Column-Width  Erase  Titles  Window  Status") << keys;
        EXPECT_EQ(row(2), "Set worksheet settings") << keys;
        EXPECT_EQ(g_program.help_context, 0) << keys;
    }
}

TEST_F(MenuTest, LetterOfNoItemBeepsAndChangesNothing) {
    run("/{RIGHT}z");
    // The refused letter leaves the highlight on Range, where RIGHT had put it.
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(row(1), kMainItems);
    EXPECT_EQ(row(2), "Format, Label-Prefix, Erase, Name, Justify, Protect, Unprotect, Input");
}

TEST_F(MenuTest, EscInASubMenuShowsTheParentWithTheItemThatLedThere) {
    run("/q{ESC}");
    EXPECT_EQ(row(1), kMainItems);
    // The help line of Quit shows that the highlight is on the item that opened the sub-menu and
    // not back on the first one.
    EXPECT_EQ(row(2), kQuitHelp);
    EXPECT_EQ(g_program.help_context, 128);

    run("/wg{ESC}");
    EXPECT_EQ(row(2), "Set worksheet settings");
    EXPECT_EQ(g_program.help_context, 0);
}

TEST_F(MenuTest, EscInTheMainMenuReturnsToReady) {
    Outcome r = run("/{ESC}");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(g_program.mode, Mode::Ready);
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(row(2), "");
}

// Break leaves both menu levels at once, where Esc would go up only one. The slash after it opens
// the main menu again, which also shows that the pending break was used up and does not cancel the
// next key.
TEST_F(MenuTest, BreakInASubMenuReturnsToReadyAndTheNextKeyIsRead) {
    run("/wg{BREAK}/");
    EXPECT_EQ(row(1), kMainItems);
    EXPECT_FALSE(g_keyboard.break_pending);
}

TEST_F(MenuTest, QuitNoReturnsToReadyAndStopsAMacro) {
    g_program.macro_state = MacroState::Running;
    Outcome r = run("/qn");
    EXPECT_FALSE(r.quit);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(g_program.macro_state, MacroState::Off);
    EXPECT_EQ(g_program.mode, Mode::Ready);
    EXPECT_EQ(row(1), "");
}

TEST_F(MenuTest, QuitYesEndsTheProgram) {
    Outcome r = run("/qy");
    EXPECT_TRUE(r.quit);
    // No key may be left over: the program ended on the y itself.
    EXPECT_EQ(harness_keys_left(), 0u);
}

// A table of the test's own, its handlers recording what the engine gives them.
int g_calls = 0;
MenuChoice g_seen;
uint16_t g_seen_help = 0;

// Changes the help context on purpose, so that a test can tell whether the engine restores the
// menu's own before showing it again.
MenuResult record_again() {
    ++g_calls;
    g_seen = g_menu_choice;
    g_seen_help = g_program.help_context;
    g_program.help_context = 999;   // the engine puts the menu's back
    return MenuResult::Again;
}

MenuResult record_done() {
    ++g_calls;
    g_seen = g_menu_choice;
    return MenuResult::Done;
}

// Shares g_calls with the item handlers, so a test that counts calls must know which of them its
// keys can reach.
void count_macro_command() { ++g_calls; }

// Alpha and Another begin with the same letter, and a typed letter takes the first match, so
// Another can be reached only by moving the highlight.
constexpr MenuItem kTestMenu[] = {
    {"Alpha", "first", record_again},
    {"Beta", "second", record_done},
    {"Another", "shares A with the first", record_done},
    kMenuEnd,
};

// Names reaching past the right edge of the screen: the second starts at
// column 74, the third beyond the edge.
constexpr MenuItem kWideMenu[] = {
    {"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "wide", record_done},
    {"Bbbbbbbbbbbbbbbbbbbb", "past the edge", record_done},
    {"Cccc", "off the screen", record_done},
    kMenuEnd,
};

class OwnMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls = 0;
        g_seen = {};
    }

    static MenuResult menu(std::string_view keys, const MenuItem* table = kTestMenu) {
        // The starting value stands if the keys run out before open_menu returns, so Again by
        // itself does not prove that a handler ran; the tests look at g_calls as well.
        MenuResult result = MenuResult::Again;
        with_keys(keys, [&] { result = open_menu(table, 77); });
        return result;
    }
};

TEST_F(OwnMenuTest, AgainShowsTheMenuWithTheSameItemAndItsHelpContext) {
    EXPECT_EQ(menu("a"), MenuResult::Again);   // the keys ran out in the menu shown again
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_seen.table, kTestMenu);
    EXPECT_EQ(g_seen.index, 0);
    EXPECT_EQ(g_seen_help, 77);
    EXPECT_EQ(g_program.help_context, 77);
    EXPECT_EQ(row(1), "Alpha  Beta  Another");
    EXPECT_EQ(row(2), "first");
    EXPECT_EQ(g_program.mode, Mode::Menu);
}

TEST_F(OwnMenuTest, EnterChoosesTheHighlightedItemAndDoneClosesTheMenu) {
    // Two steps right highlight Another, index 2, and Enter chooses it where the letter a would
    // have taken Alpha.
    EXPECT_EQ(menu("{RIGHT 2}~"), MenuResult::Done);
    EXPECT_EQ(g_seen.index, 2);
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(menu("{ESC}"), MenuResult::Again);
    // Still 1 from the choice before: Esc calls no handler.
    EXPECT_EQ(g_calls, 1);
}

// An x that matches no item goes to the macro command hook, but only while a macro is running. The
// choice then has a null table, since no item was chosen, and the menu closes as after Done.
TEST_F(OwnMenuTest, MacroCommandFromAMenuWithoutAnXItem) {
    g_menu_hooks.run_macro_command = count_macro_command;
    EXPECT_EQ(menu("x"), MenuResult::Again);   // no macro running: a beep
    EXPECT_EQ(beeps(), 1);
    g_program.macro_state = MacroState::Running;
    EXPECT_EQ(menu("x"), MenuResult::Done);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_menu_choice.table, nullptr);
}

TEST_F(OwnMenuTest, NamesPastTheScreenEdgeAreCutAndTheirHighlightStaysOnTheRow) {
    menu("{RIGHT}", kWideMenu);
    EXPECT_EQ(row(1).size(), 80u);
    EXPECT_EQ(row(1).substr(74), "Bbbbbb");
    EXPECT_EQ(lit(1).substr(74), "######");
    // The second name is 20 letters long from column 74, so an uncut highlight would run 14 cells
    // into the row below.
    EXPECT_EQ(lit(2), std::string(80, '.'));
    menu("{END}", kWideMenu);
    // The third name would start at column 74 + 20 + 2 = 96, so nothing is lit, yet its help line
    // is shown.
    EXPECT_EQ(lit(1), std::string(80, '.'));
    EXPECT_EQ(row(2), "off the screen");
}

}  // namespace
}  // namespace clc
