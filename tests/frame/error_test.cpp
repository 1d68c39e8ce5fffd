#include "frame/error.h"

#include <gtest/gtest.h>

namespace clc {
namespace {

TEST(ErrorTable, MessagesAreExact) {
    struct Case { Err number; const char* text; };
    const Case cases[] = {
        {Err::MemoryFull, "Memory full"},
        {Err::FormulaTooLong, "Formula too long"},
        {Err::ParseStackFull, "Formula too long"},
        {Err::IllegalSetupCode, "Illegal \"\\nnn\" code in setup string"},
        {Err::DirectoryMissing, "Directory does not exist"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_message(c.number), c.text);
}

TEST(ErrorReport, UnwindsAndWarningReturns) {
    EXPECT_THROW(report_error(Err::ProtectedCell), ResumeMainLoop);
    EXPECT_EQ(take_last_error().number, Err::ProtectedCell);
    warn(Err::CombineFileLost);
    EXPECT_EQ(take_last_error().number, Err::CombineFileLost);
}

}  // namespace
}  // namespace clc
