// Save and Retrieve of a worksheet that fills most of the worksheet memory
// with numbers, labels and formulas, against reading the same file's bytes
// with read(2). Save includes making the file durable (fsync) and putting it
// in place; Retrieve includes erasing the worksheet first.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "files/directories.h"
#include "files/file_layer.h"
#include "files/record_io.h"
#include "files/worksheet_model.h"
#include "files/worksheet_reader.h"
#include "number/cell_number.h"
#include "sheet/worksheet_settings.h"
#include "files/worksheet_writer.h"
#include "sheet/opcodes.h"
#include "formula/recalculation.h"
#include "sheet/reference_words.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "ui/display_window.h"

namespace {

using namespace clc;

constexpr uint16_t kSheetColumns = 21;   // number, label, formula, seven times
constexpr uint16_t kSheetRows = 2048;

// Drive C: of the benchmarks, removed at exit.
struct ScratchDrive {
    std::filesystem::path path;
    ~ScratchDrive() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};
ScratchDrive g_scratch;
const std::filesystem::path& g_drive = g_scratch.path;

void erase_worksheet() { reset_worksheet_model(); }

// +A(r)*2 with a relative reference to the cell two to the left.
std::vector<uint8_t> formula_code() {
    const uint16_t col = typed_relative_word(0, 2);
    const uint16_t row = typed_relative_word(0, 0);
    return {uint8_t(Op::CELLREF), uint8_t(col), uint8_t(col >> 8), uint8_t(row), uint8_t(row >> 8),
            uint8_t(Op::CONST16), 2, 0, uint8_t(Op::MUL), uint8_t(Op::END)};
}

void fill_worksheet() {
    erase_worksheet();
    const std::vector<uint8_t> code = formula_code();
    ensure_cell({kSheetColumns - 1, kSheetRows - 1});
    for (uint16_t r = 0; r < kSheetRows; ++r)
        for (uint16_t c = 0; c < kSheetColumns; c += 3) {
            push_double(r + c / 7.0);
            store_number({c, r});
            store_label({static_cast<uint16_t>(c + 1), r}, "'Item no. " + std::to_string(r));
            store_formula({static_cast<uint16_t>(c + 2), r}, code.data(), static_cast<uint16_t>(code.size()));
        }
}

void save() {
    create_output(FileKind::Worksheet, "BENCH");
    write_worksheet(whole_worksheet(), SaveMode::Formulas);
    finish_output();
}

void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    g_program.indicator_mask = 0;   // no screen
    std::string pattern = (std::filesystem::temp_directory_path() / "clc-bench-XXXXXX").string();
    g_scratch.path = mkdtemp(pattern.data());
    set_worksheet_memory_size(kMaxWorksheetMemory);
    start_file_layer(g_drive.string());
    fill_worksheet();
    save();
}

void report_sheet(benchmark::State& state) {
    state.counters["memory_used_%"] = 100.0 * (1.0 - double(free_gap_size()) / worksheet_memory_size());
    state.counters["file_bytes"] = double(std::filesystem::file_size(g_drive / "BENCH.WKS"));
}

void BM_Save(benchmark::State& state) {
    setup();
    fill_worksheet();
    for (auto _ : state) save();
    report_sheet(state);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Retrieve(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        erase_worksheet();
        open_input(FileKind::Worksheet, "BENCH");
        read_worksheet_retrieve();
        close_input();
    }
    report_sheet(state);
}
BENCHMARK(BM_Retrieve)->Unit(benchmark::kMillisecond);

// Retrieve without the file layer: what reading the records costs.
void BM_RetrieveFromMemory(benchmark::State& state) {
    setup();
    const std::filesystem::path path = g_drive / "BENCH.WKS";
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
    ::close(fd);
    for (auto _ : state) {
        erase_worksheet();
        RecordInput input(bytes);
        read_worksheet_retrieve(input);
    }
}
BENCHMARK(BM_RetrieveFromMemory)->Unit(benchmark::kMillisecond);

// The floor Retrieve is measured against: the same bytes, in pieces of the
// argument's size (128, the file layer's record, and 64 KiB).
void BM_ReadFileBytes(benchmark::State& state) {
    setup();
    const std::string path = (g_drive / "BENCH.WKS").string();
    std::vector<char> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        size_t total = 0;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += size_t(got);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadFileBytes)->Arg(128)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
