// Printing a 2,000-row, 20-column range of numbers and labels to a print
// file: the bands of columns, the pages, and the file written and made
// durable, as Go and Quit do it.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

#include "files/directories.h"
#include "files/file_layer.h"
#include "files/worksheet_model.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "print/print_destination.h"
#include "print/print_engine.h"
#include "print/print_job.h"
#include "sheet/cell_store.h"
#include "sheet/worksheet_settings.h"
#include "support/temp_dir.h"

namespace {

using namespace clc;

constexpr uint16_t kRangeColumns = 20;
constexpr uint16_t kRangeRows = 2000;

// Drive C: of the benchmarks, removed at exit.
const std::filesystem::path& scratch_drive() {
    static const test::TempDir drive;
    return drive.path();
}

void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    g_program.indicator_mask = 0;   // no screen
    start_file_layer(scratch_drive().string());
    reset_headless_worksheet(kMaxWorksheetMemory);
    ensure_cell({kRangeColumns - 1, kRangeRows - 1});
    for (uint16_t r = 0; r < kRangeRows; ++r)
        for (uint16_t c = 0; c < kRangeColumns; ++c) {
            if (c % 4 == 0) {
                store_label({c, r}, "'Item " + std::to_string(r));
            } else {
                push_double(r * 1.25 + c);
                store_number({c, r});
            }
        }
    g_worksheet_settings.print.range = {0, 0, kRangeColumns - 1, kRangeRows - 1};
}

void BM_PrintRangeToFile(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        reset_print_job();
        open_print_file("BENCH");
        print_go();
        close_print_destination();
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(scratch_drive() / "BENCH.PRN"));
}
BENCHMARK(BM_PrintRangeToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
