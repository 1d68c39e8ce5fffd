// The real terminal program in a detached tmux session of 80 x 25: the same
// READY screen as on the virtual screen, a typed label, and a clean exit.
// Skipped where tmux is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "drivers/driver_file.h"
#include "files/worksheet_records.h"
#include "files/worksheet_test_support.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace clc::testing {
namespace {

using test::wait_until;

class TerminalSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef CLC_PROGRAM
        GTEST_SKIP() << "the terminal program is not built";
#else
        if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not on PATH";
        prepare_folder();
        // Without the status line the pane is the whole 80 x 25.
        dir_.write("tmux.conf", "set -g status off\n");
        // The shell records the terminal settings around the program and its
        // exit status, then stays so that the pane can still be read.
        const std::string d = dir_.path().string();
        // A UTF-8 terminal, where the code page's glyphs can be shown.
        const std::string script = "stty -g >" + d + "/before; LC_ALL=C.UTF-8 " CLC_PROGRAM "; echo $? >" + d + "/status.new; stty -g >" +
                                   d + "/after; mv " + d + "/status.new " + d + "/status; sleep 60";
        started_ = true;
        tmux("-f " + d + "/tmux.conf new-session -d -s clc -x 80 -y 25 -c " + d + " '" + script + "'");
#endif
    }

    void TearDown() override {
        if (started_) tmux("kill-server");
    }

    // What the start folder holds before the program starts.
    virtual void prepare_folder() {}

    std::string pane() const { return tmux("capture-pane -p -t clc"); }
    std::string row(int n) const {
        std::istringstream lines(pane());
        std::string line;
        for (int i = 0; i <= n && std::getline(lines, line); ++i)
            if (i == n) return line;
        return {};
    }
    void send(const std::string& keys) const { tmux("send-keys -t clc " + keys); }

    // Polls until the pane shows the text; a few seconds at most.
    bool shows(const std::string& text) const { return wait_until([&] { return pane().find(text) != std::string::npos; }); }

    std::string read(const std::string& name) const { return dir_.read(name); }

    // Past the sign-on box and, without a configuration file beside the
    // program, the start-up message. Keys typed before either is up are
    // discarded: wait for each.
    void to_ready() const {
        ASSERT_TRUE(shows("(Press Any Key To Continue)")) << pane();
        send("x");
        ASSERT_TRUE(wait_until([&] { return row(0).ends_with("READY") || row(0).ends_with("ERROR"); })) << pane();
        if (row(0).ends_with("ERROR")) {
            EXPECT_EQ(row(24), "Missing or illegal configuration file");
            send("Enter");
            ASSERT_TRUE(wait_until([&] { return row(0).ends_with("READY"); })) << pane();
        }
    }

    test::TempDir dir_;
    test::TmuxServer tmux{"clc-scenario"};
    bool started_ = false;
};

TEST_F(TerminalSessionTest, ReadyScreenTypedLabelAndQuit) {
    ASSERT_TRUE(shows("(Press Any Key To Continue)")) << pane();
    EXPECT_EQ(row(8), std::string(24 + 12, ' ') + "Calcora");
    to_ready();
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(row(0), "A1:" + std::string(72, ' ') + "READY");
    EXPECT_EQ(row(3), "        A        B        C        D        E        F        G        H");
    EXPECT_EQ(row(4), "1");
    EXPECT_EQ(row(23), "20");

    send("-l Hello");
    send("Enter");
    ASSERT_TRUE(wait_until([&] { return row(4) == "1   Hello"; })) << pane();
    EXPECT_EQ(row(0), "A1: 'Hello" + std::string(65, ' ') + "READY");
    EXPECT_EQ(row(1), "");

    send("-l /QY");
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(dir_ / "status"); })) << pane();
    EXPECT_EQ(read("status"), "0\n");
    // The terminal is as the program found it: same settings, the normal
    // screen back, the cursor shown, nothing of the worksheet left.
    EXPECT_EQ(read("after"), read("before"));
    EXPECT_EQ(tmux("display -p -t clc '#{alternate_on} #{cursor_flag}'"), "0 1\n");
    EXPECT_EQ(pane().find("READY"), std::string::npos) << pane();
}

TEST_F(TerminalSessionTest, LabelBytesShowTheirGlyphsAndAnUntypableCharacterBeeps) {
    dir_.write("LABELS.WKS", kHeader +
                                 record(wks::kLabelCell, cell_prefix(0xFF, 0, 0) + "'caf\x82 \xB3\xDB" + '\0') +
                                 kEnd);
    to_ready();
    send("-l /FRlabels");
    send("Enter");
    ASSERT_TRUE(wait_until([&] { return row(4) == "1   café │█"; })) << pane();

    send("-l ab");
    ASSERT_TRUE(wait_until([&] { return row(1) == "ab"; })) << pane();
    const auto bell = [&] { return tmux("display -p -t clc '#{window_bell_flag}'"); };
    EXPECT_EQ(bell(), "0\n");
    send("-l é");
    EXPECT_TRUE(wait_until([&] { return bell() == "1\n"; })) << "no beep";
    send("-l c");
    ASSERT_TRUE(wait_until([&] { return row(1) == "abc"; })) << pane();
}

// With the terminal graphics driver in the start folder.
class TerminalGraphTest : public TerminalSessionTest {
protected:
    void prepare_folder() override { ASSERT_EQ(write_standard_driver_files(dir_.path(), "file", "terminal"), ""); }
};

TEST_F(TerminalGraphTest, GraphCoversTheScreenInBrailleUntilAKey) {
    to_ready();
    for (const char* typed : {"-l 10", "Down", "-l 30", "Down", "-l 20", "Enter"}) send(typed);
    ASSERT_TRUE(wait_until([&] { return row(6) == "3         20"; })) << pane();
    for (const char* typed : {"-l /GAA1.A3", "Enter", "-l OTFSales", "Enter", "-l QV"}) send(typed);
    ASSERT_TRUE(wait_until([&] { return row(1).find("Sales") != std::string::npos; })) << pane();
    EXPECT_NE(pane().find("\u2847"), std::string::npos) << pane();   // the frame's left edge, a braille column
    EXPECT_EQ(pane().find("MENU"), std::string::npos) << pane();
    send("x");
    ASSERT_TRUE(wait_until([&] { return row(0).ends_with("MENU"); })) << pane();
    EXPECT_EQ(row(4), "1         10");
    EXPECT_EQ(pane().find("Sales"), std::string::npos) << pane();
}

}  // namespace
}  // namespace clc::testing
