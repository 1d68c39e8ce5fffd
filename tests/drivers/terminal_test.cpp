// The terminal backends in a real terminal: tmux runs the check program, sends
// keys and shows the screen. Skipped where tmux is not installed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace clc {
namespace {

using test::wait_until;

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
        const std::string d = dir.path().string();
        // The shell records the terminal settings before and after the program.
        const std::string script = "stty -g >" + d + "/before; " CLC_TERMINAL_CHECK " " + d + "/keys " + d +
                                   "; echo $? >" + d + "/status.new; stty -g >" + d + "/after; mv " + d + "/status.new " +
                                   d + "/status; sleep 60";
        tmux("-f /dev/null new-session -d -s check -x 100 -y 30 '" + script + "'");
        ASSERT_TRUE(wait_until([&] { return screen().find("Calcora terminal check") != std::string::npos; }))
            << screen();
    }
    void TearDown() override { tmux("kill-server"); }

    std::string screen(const std::string& options = "") { return tmux("capture-pane -p " + options + " -t check"); }
    void keys(const std::string& names) { tmux("send-keys -t check " + names); }

    // The program's exit status once the shell has recorded it.
    std::string finished() {
        EXPECT_TRUE(wait_until([&] { return std::filesystem::exists(dir.path() / "status"); })) << screen();
        return dir.read("status");
    }

    void expect_terminal_restored() {
        EXPECT_EQ(dir.read("after"), dir.read("before"));
        EXPECT_EQ(screen().find("Calcora terminal check"), std::string::npos) << "the program's screen is still shown";
    }

    test::TempDir dir;
    test::TmuxServer tmux{"clc-test"};
};

TEST_F(Terminal, ShowsTextAndHighlightThenReadsKeysAndRestores) {
    const std::string shown = screen("-e");
    EXPECT_NE(shown.find("\x1b[7m"), std::string::npos) << "no reverse video for the highlight";
    EXPECT_NE(shown.find("unprotected"), std::string::npos);
    keys("F5 M-b C-c Tab BTab C-Right C-Left Up C-u a C-u b q");
    EXPECT_EQ(finished(), "0\n");
    const std::string codes = dir.read("keys");
    EXPECT_EQ(codes.substr(codes.find('\n') + 1), "92\na3\n8a\n9\n8b\n87\n86\n80\n41\n62\n71\n");
    expect_terminal_restored();
}

class TerminalSignal : public Terminal, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignal, RestoredAfterTheSignal) {
    ASSERT_TRUE(wait_until([&] { return !dir.read("keys").empty(); }));
    kill(std::stoi(dir.read("keys")), GetParam());
    EXPECT_EQ(finished(), std::to_string(128 + GetParam()) + "\n");
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(TerminationAndHangUp, TerminalSignal, ::testing::Values(SIGTERM, SIGHUP));

TEST_F(Terminal, RestoredAfterACrash) {
    keys("x");
    // 128 + SIGSEGV normally; a sanitizer's own report ends the process with 1.
    EXPECT_NE(finished(), "0\n");
    expect_terminal_restored();
}

}  // namespace
}  // namespace clc
