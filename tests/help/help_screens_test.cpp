// The HELP key's screens through the whole program, on small compiled files.
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "help/help_format.h"
#include "help/help_screens.h"
#include "help_fixture.h"
#include "support/harness_session.h"

namespace clc::test {
namespace {

// The main menu's context leads into a small web of screens.
const std::string kWeb = R"(@128 main
MAIN HELP
see [Alpha](alpha) or [Beta](beta)
    [Gamma](gamma)
@alpha
ALPHA  a-----b
line two
@beta
BETA
@gamma
GAMMA
@index
INDEX
)";

class HelpScreens : public HelpTest {};

TEST_F(HelpScreens, ShowsTheContextsScreenWithItsTopicsAndReturnsToTheSameMenuItem) {
    install({kWeb});
    run(kPastStartup + "/{RIGHT}{HELP}");
    EXPECT_EQ(help_rows(), (std::vector<std::string>{"MAIN HELP", "see Alpha or Beta", "    Gamma"}));
    EXPECT_TRUE(screen_row_text(g_screen, 0).ends_with("HELP"));
    for (int c = 4; c < 9; ++c) EXPECT_TRUE(cell(c, 4).emphasis && cell(c, 4).highlight) << c;
    EXPECT_TRUE(cell(13, 4).emphasis && !cell(13, 4).highlight);
    EXPECT_TRUE(cell(4, 5).emphasis);

    run(kPastStartup + "/{RIGHT}{HELP}{ESC}");
    EXPECT_EQ(g_program.mode, Mode::Menu);
    EXPECT_EQ(highlight_on_row(1), 11);   // still on "Range"
    EXPECT_EQ(screen_row_text(g_screen, 4), "1");
    EXPECT_EQ(g_screen.beeps, startup_beeps());
}

TEST_F(HelpScreens, RunsAndLineFeedsComeOutAsWritten) {
    install({kWeb});
    run(kPastStartup + "/{HELP}~");
    EXPECT_EQ(help_rows(), (std::vector<std::string>{"ALPHA  a-----b", "line two"}));
}

// The keys after /{HELP}, and the screen's first line and highlighted topic
// (its row and column) they leave.
struct TopicCase {
    std::string keys;
    std::string title;
    int row, column;
};

class HelpTopicKeys : public HelpScreens, public ::testing::WithParamInterface<TopicCase> {};

TEST_P(HelpTopicKeys, MoveFollowAndComeBack) {
    install({kWeb});
    const TopicCase& c = GetParam();
    run(kPastStartup + "/{HELP}" + c.keys);
    EXPECT_EQ(screen_row_text(g_screen, 3), c.title);
    if (c.row >= 0) {
        EXPECT_EQ(highlight_on_row(c.row), c.column);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpTopicKeys, ::testing::Values(
    TopicCase{"{RIGHT}", "MAIN HELP", 4, 13},
    TopicCase{"{RIGHT}{RIGHT}{RIGHT}", "MAIN HELP", 4, 4},        // past the last, the first
    TopicCase{"{LEFT}", "MAIN HELP", 5, 4},                       // before the first, the last
    TopicCase{"{END}{HOME}", "MAIN HELP", 4, 4},
    TopicCase{"{DOWN}", "MAIN HELP", 5, 4},                       // column first, then row
    TopicCase{"{DOWN}{DOWN}", "MAIN HELP", 4, 13},
    TopicCase{"{DOWN}{DOWN}{DOWN}", "MAIN HELP", 4, 4},           // round to the smallest
    TopicCase{"{UP}", "MAIN HELP", 4, 13},                        // none at or before: the largest
    TopicCase{"{RIGHT}~", "BETA", -1, 0},
    TopicCase{"{RIGHT}~{BS}", "MAIN HELP", 4, 4},
    TopicCase{"~{HELP}", "MAIN HELP", 4, 4},
    TopicCase{"~{HELP}", "MAIN HELP", 4, 4}));

// Screens the coding must get right: one symbol only, none, a full-width run.
class HelpScreenText : public HelpScreens, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(HelpScreenText, ReadsBackAsWritten) {
    std::string text;
    for (const std::string& line : GetParam()) text += line + "\n";
    install({"@128 main\n" + text + "@index\n" + text});
    run(kPastStartup + "/{HELP}");
    EXPECT_EQ(help_rows(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, HelpScreenText, ::testing::Values(
    std::vector<std::string>{"aaa"},
    std::vector<std::string>{},
    std::vector<std::string>{"x" + std::string(79, '=')},
    std::vector<std::string>{"", "", "after two empty lines"}));

TEST_F(HelpScreens, RefusedKeysBeep) {
    install({kWeb});
    run(kPastStartup + "/{HELP}{BS}~~x");   // BACKSPACE on the first screen; ENTER without topics; a letter
    EXPECT_EQ(screen_row_text(g_screen, 3), "ALPHA  a-----b");
    EXPECT_EQ(g_screen.beeps, startup_beeps() + 3);
}

TEST_F(HelpScreens, HelpLeavesTheHistoryAlone) {
    install({kWeb});
    run(kPastStartup + "/{HELP}{RIGHT}~{HELP}{DOWN}~{BS}{BS}");   // main, Beta, main, Gamma, back twice
    EXPECT_EQ(screen_row_text(g_screen, 3), "MAIN HELP");
    EXPECT_EQ(g_screen.beeps, startup_beeps());
}

TEST_F(HelpScreens, TheHistoryKeepsTheLastFifteenScreens) {
    std::string chain = "@128 s0\nS0 [next](s1)\n@index\nINDEX\n";
    for (int i = 1; i <= 20; ++i)
        chain += "@s" + std::to_string(i) + "\nS" + std::to_string(i) + " [next](s" + std::to_string(i + 1) + ")\n";
    chain += "@s21\nS21\n";
    install({chain});
    std::string keys = kPastStartup + "/{HELP}";
    for (int i = 0; i < 20; ++i) keys += "~";
    run(keys + "{BS 15}");
    EXPECT_EQ(screen_row_text(g_screen, 3), "S5 next");
    EXPECT_EQ(g_screen.beeps, startup_beeps());
    run(keys + "{BS 16}");
    EXPECT_EQ(screen_row_text(g_screen, 3), "S5 next");
    EXPECT_EQ(g_screen.beeps, startup_beeps() + 1);
}

TEST_F(HelpScreens, NoUsableHelpFileBeepsAndStaysInTheMenu) {
    std::vector<uint8_t> wrong_magic = compile_help({kWeb}).file;
    wrong_magic[0] = 0x05;
    std::vector<uint8_t> huge_tree = compile_help({kWeb}).file;
    huge_tree[4] = 0x04;   // 1028 bytes: more than the 256 nodes held
    huge_tree[5] = 0x04;
    for (const std::vector<uint8_t>* file : std::vector<const std::vector<uint8_t>*>{nullptr, &wrong_magic, &huge_tree}) {
        std::filesystem::remove(dir_ / "CLC.HLP");
        if (file) install(*file);
        run(kPastStartup + "/{HELP}");
        EXPECT_EQ(g_program.mode, Mode::Menu);
        EXPECT_EQ(g_screen.beeps, startup_beeps() + 1);
        EXPECT_EQ(screen_row_text(g_screen, 1).substr(0, 9), "Worksheet");
    }
}

// Damaged files: the tree's size word, a node and a screen offset.
void set_word(std::vector<uint8_t>& f, size_t at, uint16_t w) {
    f[at] = static_cast<uint8_t>(w);
    f[at + 1] = static_cast<uint8_t>(w >> 8);
}

TEST_F(HelpScreens, ADamagedFileCannotBeRead) {
    const std::vector<uint8_t> good = compile_help({kWeb}).file;
    const uint16_t tree = static_cast<uint16_t>(good[4] | good[5] << 8);
    const size_t main_entry = help_format::index_entry(tree, 128);
    std::vector<std::vector<uint8_t>> damaged(4, good);
    damaged[0].resize(main_entry);                            // the index cut off
    set_word(damaged[1], main_entry, 0xFFF0);                 // a screen beyond the end
    for (size_t at = 6; at < 6u + tree; at += 2)              // a node leading out of the tree
        if (static_cast<int16_t>(damaged[2][at] | damaged[2][at + 1] << 8) < 0) set_word(damaged[2], at, 0x8000);
    for (size_t at = 6; at < 6u + tree; at += 2)              // a leaf that is no character
        if (static_cast<int16_t>(damaged[3][at] | damaged[3][at + 1] << 8) > 0) set_word(damaged[3], at, 0x1000);
    for (const std::vector<uint8_t>& file : damaged) {
        install(file);
        run(kPastStartup + "/{HELP}");
        EXPECT_EQ(g_program.mode, Mode::Error);
        EXPECT_EQ(screen_row_text(g_screen, 24), error_message(Err::CannotReadHelp));
        run(kPastStartup + "/{HELP}~");
        EXPECT_EQ(g_program.mode, Mode::Ready);
    }
}

TEST_F(HelpScreens, ESCReturnsToTheWaitingErrorMessage) {
    install({kWeb});
    run(kPastStartup + "{GOTO}zz9~{HELP}");
    EXPECT_EQ(screen_row_text(g_screen, 3), "INDEX");   // the error context has no screen here
    run(kPastStartup + "{GOTO}zz9~{HELP}{ESC}");
    EXPECT_EQ(g_program.mode, Mode::Error);
    EXPECT_EQ(screen_row_text(g_screen, 24), error_message(Err::IllegalAddress));
}

TEST(HelpWithoutContext, Beeps) {
    HarnessSession session;
    session.start();
    session.type("");
    show_help(Help::None);
    EXPECT_EQ(g_screen.beeps, 1);
    EXPECT_NE(g_program.mode, Mode::Help);
    session.end();
}

TEST_F(HelpScreens, AContextWithoutAScreenShowsTheIndex) {
    install({kWeb});
    run(kPastStartup + "{HELP}");   // READY has no screen in this file
    EXPECT_EQ(screen_row_text(g_screen, 3), "INDEX");
}

// Every screen of the project's help reads back as its source text.
TEST_F(HelpScreens, TheCompilerAndTheReaderAgreeOnEveryScreen) {
    std::vector<std::string> sources = project_help_sources();
    CompiledHelp all = compile_help(sources);
    for (const help_compiler::SourceScreen& s : all.screens) {
        // Each screen in turn as the main menu's, so that HELP shows it.
        std::vector<uint8_t> file = all.file;
        const uint16_t tree = static_cast<uint16_t>(file[4] | file[5] << 8);
        const size_t from = help_format::index_entry(tree, all.numbers.at(s.name));
        const size_t to = help_format::index_entry(tree, 128);
        std::copy_n(all.file.begin() + static_cast<long>(from), 4, file.begin() + static_cast<long>(to));
        install(file);
        run(kPastStartup + "/{HELP}");
        EXPECT_EQ(help_rows(), s.lines) << s.name;
        for (const help_compiler::SourceTopic& t : s.topics)
            EXPECT_TRUE(cell(t.column, t.line + 3).emphasis && cell(t.column + t.width - 1, t.line + 3).emphasis)
                << s.name << " " << t.target;
    }
}

}  // namespace
}  // namespace clc::test
