#include "commands/file_confirmations.h"
#include "commands/format_menu.h"
#include "menu_fixture.h"

namespace clc {
namespace {

using test::MenuTest;
using test::Outcome;

// The help context HELP would show.
uint16_t g_help_shown = 0;
void record_help() { g_help_shown = g_program.help_context; }

TEST_F(MenuTest, ItemsOpenTheirMenusWithTheirHelpContexts) {
    struct Case {
        const char* keys;
        std::string_view items;
        uint16_t help;
    };
    const Case cases[] = {
        {"/wg", "Format  Label-Prefix  Column-Width  Recalculation  Protection  Default", 1},
        {"/wgr", "Natural  Columnwise  Rowwise  Automatic  Manual  Iteration", 2},
        {"/wgp", "Enable  Disable", 6},
        {"/wgd", "Printer  Directory  Status  Update  Quit", 20},
        {"/wgdpi2", "1  2  3  4  5  6  7  8  9", 22},
        {"/wgf", "Fixed  Scientific  Currency  ,  General  +/-  Percent  Date  Text", 4},
        {"/wgfd", "1 (DD-MMM-YY)  2 (DD-MMM)  3 (MMM-YY)", 32},
        {"/wgl", "Left  Right  Center", 5},
        {"/wc", "Set  Reset", 8},
        {"/we", "No  Yes", 10},
        {"/wt", "Both  Horizontal  Vertical  Clear", 11},
        {"/ww", "Horizontal  Vertical  Sync  Unsync  Clear", 12},
        {"/wi", "Column  Row", 13},
        {"/wd", "Column  Row", 16},
        {"/r", "Format  Label-Prefix  Erase  Name  Justify  Protect  Unprotect  Input", 29},
        {"/rn", "Create  Delete  Labels  Reset", 34},
        {"/rnl", "Right  Down  Left  Up", 38},
        {"/f", "Retrieve  Save  Combine  Xtract  Erase  List  Import  Directory", 51},
        {"/p", "Printer  File", 67},
        {"/pp", "Range  Line  Page  Options  Clear  Align  Go  Quit", 68},
        {"/ppo", "Header  Footer  Margins  Borders  Setup  Page-Length  Other  Quit", 69},
        {"/g", "Type  X  A  B  C  D  E  F  Reset  View  Save  Options  Name  Quit", 81},
        {"/gos", "Y Scale  X Scale  Skip", 101},
        {"/gosy", "Automatic  Manual  Lower  Upper  Format  Quit", 102},
        {"/god", "A  B  C  D  E  F  Quit", 98},
        {"/d", "Fill  Table  Sort  Query  Distribution", 105},
        {"/dq", "Input  Criterion  Output  Find  Extract  Unique  Delete  Reset  Quit", 106},
        {"/dqd", "Cancel  Delete", 111},
        {"/q", "No  Yes", 125},
        // Back from a later step's prompt, the menu's own context again.
        {"/wic{ESC}{ESC}", "Column  Row", 13},
        {"/rlc{ESC}{ESC}", "Left  Right  Center", 33},
        {"/rff~{ESC}{ESC}", "Fixed  Scientific  Currency  ,  General  +/-  Percent  Date  Text  Reset", 30},
    };
    g_key_hooks.show_help = record_help;
    for (const Case& c : cases) {
        g_help_shown = 0;
        run(std::string(c.keys) + "{HELP}");
        EXPECT_EQ(row(1), c.items) << c.keys;
        EXPECT_EQ(g_help_shown, c.help) << c.keys;
        EXPECT_EQ(beeps(), 0) << c.keys;
    }
}

TEST_F(MenuTest, ItemsWhoseWorkIsMissingBeepAndTheirMenuStays) {
    run("/gv");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(row(2), "View the current graph");

    run("/wic");
    EXPECT_EQ(row(1), "Enter column insert range: A1..A1");
    EXPECT_EQ(g_program.help_context, 14);
    run("/wicB3~");   // built now: back to READY
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(g_program.mode, Mode::Ready);

    run("/wic{ESC}{ESC}");   // a cancelled prompt shows the menu without a beep
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(row(1), "Column  Row");
}

TEST_F(MenuTest, CopyAsksToFromTheMiddleAndEscThereAsksFromAgain) {
    run("/cA1~");
    std::string from = "Enter range to copy FROM: A1";
    EXPECT_EQ(row(1), from + std::string(40 - from.size(), ' ') + "Enter range to copy TO: A1");
    EXPECT_EQ(g_program.help_context, 48);
    run("/cA1~{ESC}");
    EXPECT_EQ(row(1), "Enter range to copy FROM: A1..A1");
    EXPECT_EQ(g_program.help_context, 47);
}

TEST_F(MenuTest, PrintMenuReturnsAfterItsItemsAndEscReturnsToTheDestination) {
    run("/ppl");
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(row(1), "Range  Line  Page  Options  Clear  Align  Go  Quit");
    run("/ppoq");
    EXPECT_EQ(row(1), "Range  Line  Page  Options  Clear  Align  Go  Quit");
    run("/pp{ESC}");
    EXPECT_EQ(row(1), "Printer  File");
    Outcome r = run("/ppq");
    EXPECT_EQ(g_program.mode, Mode::Ready);
    EXPECT_EQ(r.errors, 0);
}

TEST_F(MenuTest, NumberPromptOfTheTreeRefusesWithItsOwnMessage) {
    run("/ppomt11~");
    EXPECT_EQ(row(24).substr(0, 18), "Illegal top margin");
    run("/ppomt11~~");
    EXPECT_EQ(row(1), "Enter Top Margin (0..10): 2");
}

TEST_F(MenuTest, TitlesAndWindowItemsChangeTheWindowsAndEndTheCommand) {
    current_window().pointer_row = 3;
    run("/wth");
    EXPECT_EQ(current_window().title_rows, 3);
    EXPECT_EQ(g_program.mode, Mode::Ready);

    run("{RIGHT 2}/wwv/wwh");   // the second split beeps: already split
    EXPECT_EQ(g_windows.split, Split::Vertical);
    EXPECT_EQ(beeps(), 1);
    run("/wwc");
    EXPECT_EQ(g_windows.split, Split::None);
}

TEST_F(MenuTest, WorksheetEraseYesEmptiesTheWorksheetAndNoKeepsIt) {
    store_label({1, 1}, "'kept");
    current_window().column_widths[5] = 20;
    run("/wen");
    EXPECT_TRUE(is_nonblank({1, 1}));
    EXPECT_EQ(g_program.mode, Mode::Ready);
    run("/wey");
    EXPECT_FALSE(is_nonblank({1, 1}));
    EXPECT_EQ(current_window().column_widths[5], 0);
}

TEST_F(MenuTest, FormatMenuGivesFormatCodes) {
    struct Case {
        const char* keys;
        FormatMenu variant;
        std::optional<uint8_t> code;
        MenuResult result;
    };
    const Case cases[] = {
        {"f~", FormatMenu::WithoutReset, 0x02, MenuResult::Done},     // two places offered
        {"f0~", FormatMenu::WithoutReset, 0x00, MenuResult::Done},
        {"s15~", FormatMenu::WithoutReset, 0x1F, MenuResult::Done},
        {"c3~", FormatMenu::WithoutReset, 0x23, MenuResult::Done},
        {",1~", FormatMenu::WithoutReset, 0x41, MenuResult::Done},
        {"p4~", FormatMenu::WithoutReset, 0x34, MenuResult::Done},
        {"g", FormatMenu::WithoutReset, 0x71, MenuResult::Done},
        {"+", FormatMenu::WithoutReset, 0x70, MenuResult::Done},
        {"t", FormatMenu::WithoutReset, 0x75, MenuResult::Done},
        {"d1", FormatMenu::WithoutReset, 0x72, MenuResult::Done},
        {"d3", FormatMenu::WithoutReset, 0x74, MenuResult::Done},
        {"r", FormatMenu::WithReset, 0x7F, MenuResult::Done},
        {"d{ESC}{ESC}", FormatMenu::WithoutReset, {}, MenuResult::Again},
        {"f{ESC}g", FormatMenu::WithoutReset, 0x71, MenuResult::Done},   // ESC at the places: the menu again
        {"f16~~2~", FormatMenu::WithoutReset, 0x02, MenuResult::Done},
    };
    for (const Case& c : cases) {
        MenuAnswer<uint8_t> answer;
        EXPECT_TRUE(with_keys(c.keys, [&] { answer = choose_format(c.variant); })) << c.keys;
        EXPECT_EQ(answer.value, c.code) << c.keys;
        EXPECT_EQ(answer.result, c.result) << c.keys;
    }
    with_keys("r", [] { choose_format(FormatMenu::WithoutReset); });
    EXPECT_EQ(beeps(), 1);   // no Reset in the global variant
    with_keys("f16~", [] { choose_format(FormatMenu::WithoutReset); });
    EXPECT_EQ(row(24).substr(0, 32), "Illegal number of decimal places");
}

TEST_F(MenuTest, PrefixMenuAndFileConfirmationsGiveTheirChoice) {
    MenuAnswer<char> prefix;
    int item = 0;
    with_keys("c", [&] { prefix = choose_prefix(item); });
    EXPECT_EQ(prefix.value, '^');
    EXPECT_EQ(item, 2);
    with_keys("{RIGHT}~", [&] { prefix = choose_prefix(item); });   // from Center on to Left
    EXPECT_EQ(prefix.value, '\'');

    MenuAnswer<bool> replace;
    with_keys("r", [&] { replace = ask_replace_file(); });
    EXPECT_EQ(replace.value, true);
    with_keys("c", [&] { replace = ask_replace_file(); });
    EXPECT_EQ(replace.value, false);
    with_keys("{ESC}", [&] { replace = ask_erase_file(); });
    EXPECT_EQ(replace.result, MenuResult::Again);
    EXPECT_FALSE(replace.value.has_value());
    with_keys("y", [&] { replace = ask_erase_file(); });
    EXPECT_EQ(replace.value, true);
}

TEST_F(MenuTest, RangeInputRunsTheInputForm) {
    Outcome r = run("/riA1..A2~~");
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.last_error, Err::NoUnprotectedCells);
}

}  // namespace
}  // namespace clc
