// The drawing engine on the operations that reach the graphics display.
#include <algorithm>
#include <bit>

#include "graph_fixture.h"

namespace clc::test {
namespace {

const GraphGeometry kFile = picture_geometry();

bool has(const std::vector<std::string>& all, std::string_view t) { return std::ranges::find(all, t) != all.end(); }

class DrawTest : public GraphTest {
protected:
    RecordingOutput out;
    bool draw(bool in_file = true) { return draw_graph_to(out, kFile, graph(), in_file); }
};

TEST_F(DrawTest, AutomaticScaleNumbersAndNotes) {
    struct Case {
        const char* values;   // typed down column A
        std::vector<std::string> expected;   // texts that must be drawn
    };
    const Case cases[] = {
        // 3..97 with 15 intervals: steps of 10 from 0 to 100.
        {"3~{DOWN}97~", {"100", "90", "0"}},
        {"1200~{DOWN}45000~", {"(Thousands)", "45", "0"}},
        {"0.00001~{DOWN}0.00009~", {"(Times 10E-5)"}},
        // All negative and all equal data still give a scale.
        {"-5~{DOWN}-20~", {"-5", "-20"}},
        {"7~{DOWN}7~", {"7.1", "7"}},
        // Far from 0 and close together: ten billion steps of 0.1 out.
        {"1000000000~{DOWN}1000000002~", {"(Times 10E9)", "1"}},
        // Equal and huge: the span is widened until its steps can be counted.
        {"10^20~{DOWN}10^20~", {"(Times 10E18)", "100"}},
    };
    for (const Case& c : cases) {
        session.start();
        keys(c.values);
        graph() = reset_graph_record();
        set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
        out.ops.clear();
        ASSERT_TRUE(draw()) << c.values;
        for (const auto& t : c.expected) EXPECT_TRUE(has(out.texts(), t)) << c.values << " lacks " << t;
        // The data are drawn on that scale: range A's symbols lie in the plot.
        auto a = std::ranges::find_if(out.ops, [](const Recorded& r) { return r.op == "colour" && r.a == 1; });
        ASSERT_NE(a, out.ops.end()) << c.values;
        const bool inside = std::all_of(a + 1, out.ops.end(), [](const Recorded& r) {
            return r.op != "line" || (r.a >= kFile.x0 - kFile.symbol && r.a <= kFile.x1 + kFile.symbol &&
                                      r.b >= kFile.y0 - kFile.symbol && r.b <= kFile.y1 + kFile.symbol);
        });
        EXPECT_TRUE(inside && std::count_if(a, out.ops.end(), [](const Recorded& r) { return r.op == "line"; }) > 2)
            << c.values;
    }
}

// Ranges as a damaged worksheet file may hold them: reversed, or running
// off the worksheet. Only the worksheet's cells are read.
TEST_F(DrawTest, DamagedRangesReadTheCellsOnTheWorksheet) {
    keys("1~{DOWN}2~{DOWN}3~");
    const struct {
        CellRange range;
        size_t points;   // symbols drawn for range A (5 lines each)
    } cases[] = {
        {{0, 2, 0, 0}, 3},            // A3..A1
        {{0, 0, 0xFFFE, 0xFFFE}, 3},  // to column 65535, row 65535
        {{0, 2045, 0, 0xFFFE}, 0},    // rows past 2048
        {{0x0100, 0, 0x0200, 5}, 0},  // wholly right of column IV
    };
    for (const auto& c : cases) {
        for (GraphType type : {GraphType::Line, GraphType::Bar, GraphType::StackedBar, GraphType::XY, GraphType::Pie}) {
            graph() = reset_graph_record();
            set_graph_type(graph(), type);
            set_series_format(graph(), 0, SeriesFormat::Symbols);
            for (int range : {kXRange, data_range_index(0), label_range_index(0)})
                set_graph_range(graph(), range, c.range);
            out.ops.clear();
            draw();
            if (type != GraphType::Line) continue;
            auto a = std::ranges::find_if(out.ops, [](const Recorded& r) { return r.op == "colour" && r.a == 1; });
            const size_t lines = a == out.ops.end() ? 0 : size_t(std::count_if(a, out.ops.end(), [](const Recorded& r) {
                                                          return r.op == "line";
                                                      }));
            EXPECT_EQ(lines, 4 * c.points) << c.range.first_col << " " << c.range.first_row;
        }
    }
}

// ERR and NA typed as manual limits are no numbers to scale by: they count as 0.
TEST_F(DrawTest, ManualLimitsOfErrOrNaCountAsZero) {
    const double err = std::bit_cast<double>(kStoredErr), na = std::bit_cast<double>(kStoredNa);
    keys("1~{DOWN}2~{RIGHT}3~{UP}4~");
    const struct {
        GraphType type;
        Axis axis;
        double lower, upper;
        std::vector<std::string> expected;
    } cases[] = {
        {GraphType::Line, Axis::Y, err, 5, {"5", "0"}},
        {GraphType::Bar, Axis::Y, na, err, {"0.1", "0"}},   // 0 .. 0 widened to one step
        {GraphType::XY, Axis::X, na, 3, {"2.8", "0"}},     // steps of 0.2, every second one shown
    };
    for (const auto& c : cases) {
        graph() = reset_graph_record();
        set_graph_type(graph(), c.type);
        set_graph_range(graph(), kXRange, range_of(1, 0, 1));
        set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
        set_scale_mode(graph(), c.axis, true);
        set_scale_limit(graph(), c.axis, false, c.lower);
        set_scale_limit(graph(), c.axis, true, c.upper);
        out.ops.clear();
        ASSERT_TRUE(draw()) << int(c.type);
        for (const auto& t : c.expected) EXPECT_TRUE(has(out.texts(), t)) << int(c.type) << " lacks " << t;
        for (const auto& t : out.texts()) EXPECT_FALSE(t.starts_with("(Times") || t == "NA" || t == "ERR") << t;
    }
}

// A display as wide as the driver's words allow and a range of 40,960
// points: the last point still lies on the right edge.
TEST_F(DrawTest, PositionsAcrossAWideDisplayForManyPoints) {
    const uint8_t words[19] = {0xF0, 0xFF, 0x00, 0x10, 8, 0, 0, 0, 8, 0, 8, 0, 0, 0, 0, 0, 0x00, 0x01, 0};
    const GraphGeometry wide = screen_geometry(std::span<const uint8_t, 19>(words));
    keys("{GOTO}T2047~1~{DOWN}2~");
    set_graph_range(graph(), data_range_index(0), {0, 0, 19, 2047});
    set_series_format(graph(), 0, SeriesFormat::Lines);
    ASSERT_TRUE(draw_graph_to(out, wide, graph(), true));
    const Recorded& end = out.ops.back();
    EXPECT_EQ(end.op, "line");
    EXPECT_EQ(end.a, wide.x1);
}

TEST_F(DrawTest, TooFewDataDrawsNothing) {
    keys("5~");
    set_graph_range(graph(), data_range_index(0), range_of(0, 0, 0));
    for (GraphType type : {GraphType::Line, GraphType::Bar, GraphType::StackedBar, GraphType::XY}) {
        set_graph_type(graph(), type);
        out.ops.clear();
        EXPECT_FALSE(draw()) << int(type);
    }
    // A pie needs a total that is not 0.
    keys("{HOME}0~");
    set_graph_type(graph(), GraphType::Pie);
    EXPECT_FALSE(draw());
    // Lines, bars and stacked bars stop before drawing anything.
    set_graph_type(graph(), GraphType::Line);
    out.ops.clear();
    draw();
    EXPECT_TRUE(out.ops.empty());
}

TEST_F(DrawTest, LineWithAGapKeepsLaterPositions) {
    keys("1~{DOWN}{DOWN}3~{DOWN}4~");
    set_graph_range(graph(), data_range_index(0), range_of(0, 0, 3));
    set_series_format(graph(), 0, SeriesFormat::Lines);
    ASSERT_TRUE(draw());
    // Series lines come after colour 1: one segment, from point 2 to point 3.
    auto start = std::ranges::find_if(out.ops, [](const Recorded& r) { return r.op == "colour" && r.a == 1; });
    ASSERT_NE(start, out.ops.end());
    std::vector<Recorded> series(start + 1, out.ops.end());
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].op, "move");
    EXPECT_EQ(series[0].a, kFile.x0 + 2 * (kFile.x1 - kFile.x0) / 3);
    EXPECT_EQ(series[1].a, kFile.x1);
}

TEST_F(DrawTest, SegmentsAreClippedToThePlot) {
    keys("0~{DOWN}100~");
    set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
    set_series_format(graph(), 0, SeriesFormat::Lines);
    set_scale_mode(graph(), Axis::Y, true);
    set_scale_limit(graph(), Axis::Y, false, 0);
    set_scale_limit(graph(), Axis::Y, true, 50);
    ASSERT_TRUE(draw());
    const Recorded& end = out.ops.back();
    EXPECT_EQ(end.op, "line");
    EXPECT_EQ(end.b, kFile.y0);                               // clipped at the top edge
    EXPECT_EQ(end.a, kFile.x0 + (kFile.x1 - kFile.x0) / 2);   // half way across
}

TEST_F(DrawTest, BarManualScaleStartsAtZeroAndBoxesFillInColour) {
    keys("20~{DOWN}40~");
    set_graph_type(graph(), GraphType::Bar);
    set_graph_colour(graph(), true);
    set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
    set_scale_mode(graph(), Axis::Y, true);
    set_scale_limit(graph(), Axis::Y, false, 10);
    set_scale_limit(graph(), Axis::Y, true, 50);
    ASSERT_TRUE(draw());
    EXPECT_TRUE(has(out.texts(), "0"));
    EXPECT_TRUE(has(out.texts(), "50"));
    EXPECT_EQ(out.count("box"), 2);
    for (const auto& r : out.ops)
        if (r.op == "box") EXPECT_EQ(r.b, kFile.y1);   // from the zero line at the bottom
}

TEST_F(DrawTest, BlackAndWhiteBarsAreHatched) {
    keys("20~{DOWN}40~");
    set_graph_type(graph(), GraphType::Bar);
    set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
    ASSERT_TRUE(draw());
    EXPECT_EQ(out.count("box"), 0);
    // Range A: lines running down-left (x falls as y grows).
    int down_left = 0;
    for (size_t i = 1; i < out.ops.size(); ++i)
        if (out.ops[i].op == "line" && out.ops[i - 1].op == "move" && out.ops[i].b > out.ops[i - 1].b &&
            out.ops[i].a < out.ops[i - 1].a)
            ++down_left;
    EXPECT_GT(down_left, 5);
}

TEST_F(DrawTest, PieSlicesAndLabels) {
    keys("'North{RIGHT}10~{DOWN}{LEFT}'East{RIGHT}20~{DOWN}{LEFT}'South{RIGHT}-30~{DOWN}{LEFT}'West{RIGHT}0~"
         "{DOWN}40~");
    set_graph_type(graph(), GraphType::Pie);
    set_graph_range(graph(), kXRange, range_of(0, 0, 3));
    set_graph_range(graph(), data_range_index(0), range_of(1, 0, 4));
    ASSERT_TRUE(draw());
    const auto texts = out.texts();
    // A negative value counts by its size; the zero slice still takes a label.
    for (const char* t : {"North (10.0%)", "East (20.0%)", "South (30.0%)", "West (0.0%)", "(40.0%)"})
        EXPECT_TRUE(has(texts, t)) << t;
    // The first slice line points straight up from the centre.
    auto first_slice = std::ranges::find_if(out.ops, [](const Recorded& r) { return r.op == "text" && r.text == "North (10.0%)"; });
    ASSERT_NE(first_slice, out.ops.end());
    const Recorded& up = *(first_slice + 2);
    EXPECT_EQ(up.op, "line");
    EXPECT_EQ(up.a, kFile.width / 2);
    EXPECT_LT(up.b, kFile.height / 2);
}

TEST_F(DrawTest, SkipFactorLabelsEveryThirdPosition) {
    keys("'a{DOWN}'b{DOWN}'c{DOWN}'d{DOWN}'e{RIGHT}{UP}{UP}{UP}{UP}1~{DOWN}2~{DOWN}3~{DOWN}4~{DOWN}5~");
    set_graph_type(graph(), GraphType::Bar);
    set_graph_range(graph(), kXRange, range_of(0, 0, 4));
    set_graph_range(graph(), data_range_index(0), range_of(1, 0, 4));
    set_skip_factor(graph(), 3);
    ASSERT_TRUE(draw());
    const auto texts = out.texts();
    EXPECT_TRUE(has(texts, "a"));
    EXPECT_TRUE(has(texts, "d"));
    EXPECT_FALSE(has(texts, "b"));
    EXPECT_FALSE(has(texts, "c"));
}

TEST_F(DrawTest, LegendsTitlesFromCellsAndManyPoints) {
    keys("'Sales~");
    set_title_text(graph(), Title::First, "\\A1");
    set_legend_text(graph(), 0, "East");
    set_legend_text(graph(), 1, "West");
    // Two ranges of 2,000 cells: more points than device units across.
    set_graph_range(graph(), data_range_index(0), range_of(2, 0, 1999));
    set_graph_range(graph(), data_range_index(1), range_of(3, 0, 1999));
    ASSERT_TRUE(draw());
    const auto texts = out.texts();
    EXPECT_TRUE(has(texts, "Sales"));
    EXPECT_TRUE(has(texts, "East"));
    EXPECT_TRUE(has(texts, "West"));
}

}  // namespace
}  // namespace clc::test
