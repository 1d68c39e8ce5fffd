// Where a command comes back to after its screens and later steps: the
// status screens take any key at the keyboard, ESC at a later step lights
// the item chosen before, ESC back to a text prompt leaves nothing of the
// later step, ESC at /Range Input returns to the Range menu; an error
// returns straight to READY from any depth, and BREAK at any prompt returns
// to READY with nothing changed.
#include "scenario_fixture.h"

namespace clc::testing {
namespace {

class MenuReturnsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        detail_ = true;
    }
};

TEST_F(MenuReturnsTest, StatusScreensTakeHelpAltLettersAndBreakAsAnyKey) {
    for (const char* key : {"{HELP}", "{ALT-A}", "{BREAK}"}) {
        // Default Status comes back to the Default menu, Status to READY.
        std::string out = type(std::string("/WGDS") + key);
        EXPECT_TRUE(screen_row(out, 0).ends_with("MENU")) << key << "\n" << screen_row(out, 0);
        out = type(std::string("/WS") + key);
        EXPECT_EQ(screen_row(out, 0), cell_line("A1:")) << key;
    }
}

TEST_F(MenuReturnsTest, EscAtALaterStepLightsTheItemChosen) {
    struct Case {
        const char* keys;
        int first;   // the lit item's first column on row 1
    };
    const Case cases[] = {
        {"/RFC~{ESC}{ESC}", 19},  // Currency, after the decimals and the range
        {"/RLC{ESC}{ESC}", 13},   // Center, after the range
        {"/FIN{ESC}", 6},         // Numbers, after the file name
    };
    for (const Case& c : cases) {
        const std::string out = type(c.keys);
        const std::string marks = detail(out).at(2);   // row 1
        EXPECT_EQ(marks.find_first_of("ABCDEFGHIJ"), static_cast<size_t>(c.first)) << c.keys << "\n" << marks;
    }
}

TEST_F(MenuReturnsTest, EscBackToATextPromptClearsTheLaterStepsPrompt) {
    const std::string out = type("/RNCab~{ESC}{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter name:");
}

TEST_F(MenuReturnsTest, RangeInputOffersTheLastRangeAndEscReturnsToTheRangeMenu) {
    std::string out = type("/RUB2.C3~/RIB2.C3~{ESC}/RI");
    EXPECT_EQ(screen_row(out, 1), "Enter data input range: B2..C3");
    out = type("/RI{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Format  Label-Prefix  Erase  Name  Justify  Protect  Unprotect  Input");
    out = type("/RI");
    EXPECT_EQ(screen_row(out, 1), "Enter data input range: A1");
}

// Three menus deep (Worksheet, Global, Default) and in the prompt of its
// Directory item: after the message none of the menus comes back.
TEST_F(MenuReturnsTest, AnErrorDeepInTheMenusReturnsStraightToReady) {
    std::string out = type("/WGDD{ESC}q:~");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "ERROR"));
    EXPECT_EQ(screen_row(out, 24), "Illegal disk name");
    for (const char* answer : {"~", "{ESC}"}) {
        out = type(std::string("/WGDD{ESC}q:~") + answer + "5~");
        EXPECT_EQ(screen_row(out, 0), cell_line("A1: 5")) << answer;
        for (int row : {1, 2, 24}) EXPECT_EQ(screen_row(out, row), "") << answer << " row " << row;
    }
}

TEST_F(MenuReturnsTest, BreakAtAnyPromptReturnsToReadyWithNothingChanged) {
    const std::string before = "'kept~";   // A1, where every case starts
    const char* const cases[] = {
        "/WGRI5{BREAK}",                   // number prompt, while typing
        "/WCS{RIGHT}{RIGHT}{BREAK}",       // width prompt, the column widened on screen
        "/WGC{RIGHT}7{BREAK}",             // global width, while typing
        "/DFA1..A3~{BREAK}",               // value prompt
        "/DFA1..A3~~9{BREAK}",             // value prompt, while typing
        "/PPOHhead{BREAK}",                // text prompt
        "/RFF2~{DOWN}{BREAK}",             // range prompt, pointing
        "/CA1~{BREAK}",                    // second range prompt
        "{GOTO}B{BREAK}",                  // GOTO
        "{DOWN}+{UP}{BREAK}",              // pointing from a formula
        "{DOWN}12{EDIT}{LEFT}{BREAK}",     // the editor in EDIT mode
        "/GOSY{BREAK}",                    // four menus deep
    };
    for (const char* keys : cases) {
        const std::string out = type(before + keys + "{HOME}");
        EXPECT_EQ(screen_row(out, 0), cell_line("A1: 'kept")) << keys;
        EXPECT_EQ(screen_row(out, 1), "") << keys;
        EXPECT_EQ(screen_row(out, 3), border(kColumnsAToH, 9)) << keys;
        EXPECT_EQ(listing(out), std::vector<std::string>{"A1 label FF 'kept"}) << keys;
        EXPECT_EQ(beeps(), 0) << keys;
    }
}

}  // namespace
}  // namespace clc::testing
