/*
 * Checks the exact text of selected error messages, and that reporting an error records it,
 * changes the global g_program and leaves by an exception.
 */
#include "frame/error.h"

#include <gtest/gtest.h>

#include "frame/program_state.h"

namespace clc {
namespace {

TEST(ErrorTable, MessagesAreExact) {
    struct Case { Err number; const char* text; };
    // Two numbers may share one text: FormulaTooLong and ParseStackFull read the same.
    const Case cases[] = {
        {Err::MemoryFull, "Memory full"},
        {Err::FormulaTooLong, "Formula too long"},
        {Err::ParseStackFull, "Formula too long"},
        {Err::IllegalSetupCode, "Illegal \"\\nnn\" code in setup string"},
        {Err::CtrlBreak, "Ctrl-Break"},
        {Err::DirectoryMissing, "Directory does not exist"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_message(c.number), c.text);
}

TEST(ErrorReport, RecordsStopsTheMacroAndUnwinds) {
    g_program.macro_state = MacroState::Running;
    g_program.cmd_indicator = true;
    EXPECT_THROW(report_error(Err::ProtectedCell), ResumeMainLoop);
    EXPECT_EQ(take_last_error().number, Err::ProtectedCell);
    EXPECT_EQ(g_program.macro_state, MacroState::Off);
    EXPECT_FALSE(g_program.cmd_indicator);
    // g_program outlives the test, so it is reset for those that follow.
    g_program = {};
}

}  // namespace
}  // namespace clc
