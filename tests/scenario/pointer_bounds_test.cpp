// The cell pointer stays on the sheet whatever the titles, windows and
// column widths: the moves that page and scroll land on A1..IV2048 and beep
// at the edges.
#include "scenario_fixture.h"

namespace clc::testing {
namespace {

class PointerBoundsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        detail_ = true;
    }

    // The beeps of the detail block, less the one of the start-up message.
    int detail_beeps(const std::string& out) const {
        const std::string header = detail(out).at(0);
        return std::stoi(header.substr(header.find("beeps ") + 6)) - 1;
    }
};

// Titles A..C of width 51 are wider than the 72 columns of the window.
const std::string kWideTitles = "{RIGHT 3}/WTV/WGC51~";
// Window 2 of a horizontal split, titles A..B of width 72 (the rows beep).
const std::string kSplitWideTitles = "{GOTO}B2~/WWH{WINDOW}{RIGHT}/WTB/WGC72~";

TEST_F(PointerBoundsTest, PagingPastTitlesWiderThanTheWindowStaysOnTheSheet) {
    struct Case {
        std::string keys;
        const char* address;   // where the pointer ends
        int beeps;
    };
    const Case cases[] = {
        // BIG LEFT went right past IV; the width then landed outside the table.
        {kWideTitles + "{GOTO}IV1~{BACKTAB}{BACKTAB}/WCS5~", "IR1:", 0},
        {kSplitWideTitles + "{GOTO}IV8~{BACKTAB}/WCS72~", "IT8:", 1},
        // Two columns a page, down to the first column right of the titles.
        {kWideTitles + "{GOTO}IV1~{BACKTAB 130}", "D1:", 4},
        // BIG RIGHT stops at IU: IV is never the first column not shown.
        {kWideTitles + "{TAB 260}", "IU1:", 9},
        {kSplitWideTitles + "{TAB 260}{PGDN 200}{END}{DOWN}", "IU2048:", 97},
        {kSplitWideTitles + "{GOTO}IV2048~{PGUP 200}{BACKTAB 300}{HOME}", "C1:", 260},
    };
    for (const Case& c : cases) {
        const std::string out = type(c.keys);
        EXPECT_TRUE(screen_row(out, 0).starts_with(c.address)) << c.keys << "\n" << screen_row(out, 0);
        EXPECT_EQ(detail_beeps(out), c.beeps) << c.keys;
    }
}

TEST_F(PointerBoundsTest, PointingPastTitlesWiderThanTheWindowNamesACellOnTheSheet) {
    // POINT mode pages over the titles too; the reference names IR1.
    const std::string out = type(kWideTitles + "{GOTO}IV1~+{BACKTAB}{BACKTAB}~");
    EXPECT_TRUE(cell(out, "IV1").starts_with("IV1 formula ")) << cell(out, "IV1");
    EXPECT_TRUE(screen_row(out, 0).starts_with("IV1: +IR1")) << screen_row(out, 0);
}

}  // namespace
}  // namespace clc::testing
