/*
 * Checks how errors and warnings are shown on the bottom row and how each one ends. report_error()
 * stops a running macro, waits for ENTER or ESC and then leaves by throwing ResumeMainLoop, while
 * warn() waits in the same way but returns to its caller. The fixture starts a harness session
 * with a macro running; type() queues the keys and prepares the screen before the call.
 * KeyScriptEnded means that the message was still waiting when the keys ran out.
 */
#include "ui/error_display.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/screen_model.h"
#include "frame/program_state.h"
#include "support/harness_session.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

TEST(Warning, WithoutAScreenItOnlyRecords) {
    // No session has been started here, so no key could answer a message; the call must return at
    // once.
    warn(Err::CombineFileLost);
    EXPECT_EQ(take_last_error().number, Err::CombineFileLost);
}

constexpr int kWidth = 80;
constexpr int kHeight = 25;

// The report on the harness screen, with a macro running.
class ErrorScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        kHarness.start();
        // These values differ from those a report leaves behind, so each change it makes can be
        // seen.
        g_program.macro_state = MacroState::Running;
        g_program.cmd_indicator = true;
        g_program.indicator_mask = Indicator::Worksheet;
        g_program.redraw_all = false;
    }
    void TearDown() override { kHarness.end(); }

    static void type(std::string_view keys) {
        kHarness.type(keys);
        // The reset comes before the texts, which it would wipe out.
        reset_screen(kWidth, kHeight);
        // Something in the panel and at the right of the bottom row.
        set_output_position(0, 1);
        put_text("prompt");
        set_output_position(0, 2);
        put_text("help line");
        set_output_position(kWidth - 4, kHeight - 1);
        put_text("KEEP");
    }

    static std::string row(int r) { return screen_row_text(g_screen, r); }

    static constexpr test::HarnessSession kHarness{kWidth, kHeight};
};

TEST_F(ErrorScreenTest, MessageWaitsForEnterOrEscAndOtherKeysBeep) {
    type("ab{DOWN}");
    EXPECT_THROW(report_error(Err::DiskFull), KeyScriptEnded);
    // The keys ran out without an answer, so the message is still on the screen.
    EXPECT_EQ(row(kHeight - 1).substr(0, 9), "Disk full");
    EXPECT_EQ(g_program.mode, Mode::Error);
    EXPECT_EQ(g_program.help_context, 127);
    EXPECT_EQ(g_screen.beeps, 4);   // the report, then a, b and DOWN
    EXPECT_EQ(g_program.macro_state, MacroState::Off);
    EXPECT_FALSE(g_program.cmd_indicator);
}

TEST_F(ErrorScreenTest, EnterClearsTheMessageAndUnwinds) {
    for (const char* keys : {"x~", "{ESC}"}) {
        // The report of the first round changed the global state and used up its keys.
        SetUp();
        type(keys);
        EXPECT_THROW(report_error(Err::DiskFull), ResumeMainLoop) << keys;
        EXPECT_EQ(row(1), "") << keys;
        EXPECT_EQ(row(2), "") << keys;
        // The message has only the left half of the row: the right half still has its 36 blanks
        // and KEEP.
        EXPECT_EQ(row(kHeight - 1).substr(kWidth / 2), std::string(kWidth / 2 - 4, ' ') + "KEEP") << keys;
        EXPECT_EQ(g_program.indicator_mask, Indicator::All);
        EXPECT_TRUE(g_program.redraw_all);
    }
}

TEST_F(ErrorScreenTest, MessageGoesToTheScreenWhileOutputWasInABuffer) {
    type("~");
    // The caller was building text in a buffer; the report has to switch the target, and leaves it
    // on the screen.
    output_to_line_buffer(LineBuffer::Second);
    EXPECT_THROW(report_error(Err::PrinterError), ResumeMainLoop);
    EXPECT_TRUE(output_is_screen());
    EXPECT_EQ(take_last_error().number, Err::PrinterError);
}

TEST_F(ErrorScreenTest, HelpWorksWhileTheMessageWaits) {
    static uint16_t context;
    // The hook notes the context at the moment of the key, and being static the variable needs no
    // capture.
    g_key_hooks.show_help = [] { context = g_program.help_context; };
    type("{HELP}");
    EXPECT_THROW(report_error(Err::MemoryFull), KeyScriptEnded);
    EXPECT_EQ(context, 127);
    // HELP did not count as an answer, so the message is still there.
    EXPECT_EQ(row(kHeight - 1).substr(0, 11), "Memory full");
}

TEST_F(ErrorScreenTest, WarningReturnsWithTheMacroStillRunning) {
    type("q{ESC}");
    warn(Err::CombineFileLost);
    EXPECT_EQ(g_program.macro_state, MacroState::Running);
    EXPECT_TRUE(g_program.cmd_indicator);
    // One beep for the warning and one for q; ESC is accepted silently.
    EXPECT_EQ(g_screen.beeps, 2);
    EXPECT_EQ(row(kHeight - 1).substr(0, kWidth / 2), std::string(kWidth / 2, ' '));
}

TEST_F(ErrorScreenTest, BreakDuringTheMessageEndsItLikeEsc) {
    type("{BREAK}");
    // The same exception as after ENTER or ESC, so callers need no separate case for BREAK.
    EXPECT_THROW(report_error(Err::DiskError), ResumeMainLoop);
}

}  // namespace
}  // namespace clc
