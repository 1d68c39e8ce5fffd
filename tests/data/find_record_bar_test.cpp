// Which cells the record bar of FIND mode lights: the whole record in the
// input range's columns, and again after a help screen has covered it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/screen_model.h"
#include "support/harness_session.h"

namespace clc::test {
namespace {

constexpr HarnessSession kHarness{80, 25};

// The highlighted columns of record rows 2 and 3, as the help screens find
// them (the row-number border, always lit, left out).
std::vector<std::string> g_lit_when_helped;

std::string lit_columns(int row) {
    std::string lit;
    for (int c = 4; c < g_screen.columns; ++c)
        if (g_screen.cells[static_cast<size_t>(row * g_screen.columns + c)].highlight) lit += std::to_string(c) + " ";
    return lit;
}

void note_highlight() { g_lit_when_helped.push_back(lit_columns(5) + "|" + lit_columns(6)); }

TEST(FindRecordBarTest, CoversTheRecordAcrossTheInputColumnsAndReturnsAfterHelp) {
    kHarness.start();
    g_key_hooks.show_help = note_highlight;
    g_lit_when_helped.clear();
    // Records in A1..B3, a criterion for the second one; HELP twice in FIND mode.
    kHarness.run("Name~{RIGHT}Qty~{GOTO}A2~x~{GOTO}A3~y~{RIGHT}4~{GOTO}D1~name~{DOWN}y~"
                 "/DQIA1..B3~CD1..D2~F{HELP}{HELP}");
    std::string bar;
    for (int c = 4; c < 22; ++c) bar += std::to_string(c) + " ";   // columns A and B
    EXPECT_EQ(g_lit_when_helped, (std::vector<std::string>{"|" + bar, "|" + bar}));
    kHarness.end();
}

}  // namespace
}  // namespace clc::test
