// A graph is drawn at every View and Save, so a full sheet's worth of data
// must draw at once: a line graph of six ranges of 2,000 points each, drawn
// for the screen and into a picture file. Aim: each under 20 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "files/worksheet_model.h"
#include "graph/graph_draw.h"
#include "graph/graph_settings.h"
#include "graph/picture_file.h"
#include "sheet/cell_store.h"

namespace {

using namespace clc;

constexpr int kRanges = 6;
constexpr uint16_t kPoints = 2000;

// Columns A to F, rows 1 to 2000, a different wave in each.
void six_ranges_of_points() {
    reset_headless_worksheet(kMaxWorksheetMemory);
    GraphRecord& graph = current_graph();
    graph = reset_graph_record();
    set_graph_type(graph, GraphType::Line);
    for (uint16_t column = 0; column < kRanges; ++column) {
        for (uint16_t row = 0; row < kPoints; ++row) {
            const CellSlot slot = new_cell({column, row}, CellType::Number, sizeof(double));
            write_stored_number(slot.block(), 100 * std::sin(row / 50.0 + column) + 10 * column);
        }
        set_graph_range(graph, data_range_index(column), CellRange{column, 0, column, kPoints - 1});
    }
}

// What a display receives, kept out of the measurement.
class NoDisplay final : public GraphOutput {
public:
    void set_colour(int) override {}
    void move_to(int, int) override {}
    void line_to(int, int) override {}
    void text(int, int, TextAlign, bool, std::string_view) override {}
    void fill_box(int, int, int, int) override {}
};

// The terminal's standard geometry on an 80 x 25 screen, in braille dots.
constexpr uint8_t kTerminalParameters[19] = {160, 0, 100, 0, 4, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1};

void BM_DrawLineGraphForTheScreen(benchmark::State& state) {
    six_ranges_of_points();
    const GraphGeometry geometry = screen_geometry(kTerminalParameters);
    for (auto _ : state) {
        NoDisplay out;
        benchmark::DoNotOptimize(draw_graph_to(out, geometry, current_graph(), false));
    }
}
BENCHMARK(BM_DrawLineGraphForTheScreen)->Unit(benchmark::kMillisecond);

void BM_WriteLineGraphPicture(benchmark::State& state) {
    six_ranges_of_points();
    for (auto _ : state) {
        PictureRecords picture;
        draw_graph_to(picture, picture_geometry(), current_graph(), true);
        picture.finish();
        benchmark::DoNotOptimize(picture.bytes().data());
    }
}
BENCHMARK(BM_WriteLineGraphPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
