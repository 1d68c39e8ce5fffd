// Graphs seen by the user: on the terminal's screen (the virtual screen
// shows it the same way) and as GRAPH.PNG, chosen by the GD.DRV in the start
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drivers/driver_file.h"
#include "graph/png_reader.h"
#include "support/batch_test.h"

namespace clc::test {
namespace {

namespace fs = std::filesystem;

// A1..A4 hold 10, 30, 20, -5; the Graph menu is left after setting range A
// and the title "Sales".
const std::string kBarGraph = kPastStartup + "10~{DOWN}30~{DOWN}20~{DOWN}-5~{HOME}/GTBAA1.A4~OTFSales~Q";

class GraphDisplayTest : public BatchTest {
protected:
    void use_graphics(std::string_view backend) { ASSERT_EQ(write_standard_driver_files(dir_.path(), "file", backend), ""); }

    // The lines of the screen printed with that caption.
    static std::vector<std::string> screen(const std::string& output, const std::string& caption) {
        std::istringstream lines(output.substr(output.find("--- " + caption + "\n")));
        std::vector<std::string> rows;
        std::string line;
        std::getline(lines, line);
        for (int i = 0; i < 25 && std::getline(lines, line); ++i) rows.push_back(line);
        return rows;
    }
};

bool has_braille(const std::string& row) { return row.find("\xE2\xA0") != std::string::npos || row.find("\xE2\xA1") != std::string::npos; }

TEST_F(GraphDisplayTest, TerminalShowsTheGraphOverTheScreenUntilAKey) {
    use_graphics("terminal");
    const std::string out = run(kBarGraph + "Q{GRAPH}{SNAP}{ESC}{SNAP}");
    const auto graph = screen(out, "SNAP 1");
    EXPECT_NE(graph[1].find("Sales"), std::string::npos);
    // Scale numbers to the left of the frame from 30 down to -10, in steps of 10.
    EXPECT_EQ(graph[2].substr(0, 10), "        30");
    EXPECT_EQ(graph[20].substr(0, 10), "       -10");
    int drawn = 0;
    for (const auto& row : graph) drawn += has_braille(row);
    EXPECT_GE(drawn, 15);
    // Any key brings the worksheet back, in READY.
    const auto back = screen(out, "SNAP 2");
    EXPECT_NE(back[0].find("READY"), std::string::npos);
    EXPECT_EQ(back[4], "1         10");
    for (const auto& row : back) EXPECT_FALSE(has_braille(row)) << row;
}

// The current graph is reset before the save, so only the named one has the title.
TEST_F(GraphDisplayTest, NamedGraphSavedWithTheWorksheetIsUsedAfterRetrieve) {
    use_graphics("terminal");
    const std::string out = run(kBarGraph + "NCBARS~RGQQ/FSSALES~/WEY/FRSALES~/GNUBARS~{SNAP}");
    const auto graph = screen(out, "SNAP 1");
    EXPECT_NE(graph[1].find("Sales"), std::string::npos) << out;
    EXPECT_EQ(graph[2].substr(0, 10), "        30");
}

TEST_F(GraphDisplayTest, TerminalGraphOfTooFewDataBeepsAndStillWaits) {
    use_graphics("terminal");
    detail_ = true;
    const std::string out = run(kPastStartup + "5~/GAA1~V{SNAP}{ESC}");
    // The cleared graph screen shows until a key.
    for (const auto& row : screen(out, "SNAP 1")) EXPECT_EQ(row, "");
    EXPECT_EQ(detail(out).at(0), "+++ beeps 2 cursor hidden");
}

TEST_F(GraphDisplayTest, PngWritesGraphPngAndStaysInTheMenu) {
    use_graphics("png");
    const std::string out = run(kBarGraph + "OCQV");
    EXPECT_EQ(screen_row(out, 24), "Graph written to GRAPH.PNG");
    EXPECT_NE(screen_row(out, 0).find("MENU"), std::string::npos);
    const PngImage png = read_png(dir_.path() / "GRAPH.PNG");
    ASSERT_TRUE(png.valid);
    EXPECT_EQ(png.width, 960);
    EXPECT_EQ(png.height, 720);
    EXPECT_TRUE(is_white(png.at(0, 0)));
    // The frame's top left corner (x0 = 9w + 2u, y0 = 2.5h) is drawn in pen 0.
    EXPECT_TRUE(is_black(png.at(128, 50)));
    // In Color, range A's bars are filled with its pen: a large coloured area.
    EXPECT_GT(png.count_where(is_coloured), 10000);
}

TEST_F(GraphDisplayTest, PngReplacesTheLastGraphAndRefusesWhatIsNotAFile) {
    use_graphics("png");
    { std::ofstream(dir_.path() / "GRAPH.PNG") << "old"; }
    run(kBarGraph + "V");
    EXPECT_TRUE(read_png(dir_.path() / "GRAPH.PNG").valid);
    for (const auto& e : fs::directory_iterator(dir_.path())) EXPECT_FALSE(e.path().filename().string().starts_with("."));

    fs::remove(dir_.path() / "GRAPH.PNG");
    fs::create_directory(dir_.path() / "GRAPH.PNG");
    const std::string out = run(kBarGraph + "Q{GRAPH}");
    EXPECT_EQ(screen_row(out, 24), "Cannot write GRAPH.PNG");
    EXPECT_TRUE(fs::is_directory(dir_.path() / "GRAPH.PNG"));
}

TEST_F(GraphDisplayTest, StandardDriverFilesKeepGraphsOff) {
    detail_ = true;
    const std::string out = run(kBarGraph + "V");
    EXPECT_EQ(detail(out).at(0), "+++ beeps 2 cursor hidden");
    EXPECT_FALSE(fs::exists(dir_.path() / "GRAPH.PNG"));
}

}  // namespace
}  // namespace clc::test
