// Save and Retrieve of a worksheet that fills most of the worksheet memory
// with numbers, labels and formulas, against reading the same file's bytes
// with read(2) and against parsing them from memory. Save includes making
// the file durable (fsync) and putting it in place; Retrieve includes
// erasing the worksheet first. Retrieve through the file layer should stay
// within 1.3 times the parsing from memory (x_from_memory, one run), with
// one host request per 64 KiB each way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/directories.h"
#include "files/file_layer.h"
#include "files/record_io.h"
#include "files/worksheet_model.h"
#include "files/worksheet_reader.h"
#include "files/worksheet_writer.h"
#include "frame/program_state.h"
#include "platform/host_files.h"
#include "support/benchmark_sheets.h"
#include "support/temp_dir.h"

namespace {

using namespace clc;

// Drive C: of the benchmarks, removed at exit.
const std::filesystem::path& scratch_drive() {
    static const test::TempDir drive;
    return drive.path();
}

void erase_worksheet() { reset_worksheet_model(); }

void fill_worksheet() {
    erase_worksheet();
    sheets::build_file_sheet();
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
    set_worksheet_memory_size(kMaxWorksheetMemory);
    start_file_layer(scratch_drive().string());
    fill_worksheet();
    save();
}

void report_sheet(benchmark::State& state) {
    state.counters["memory_used_%"] = 100.0 * (1.0 - double(free_gap_size()) / worksheet_memory_size());
    state.counters["file_bytes"] = double(std::filesystem::file_size(scratch_drive() / "BENCH.WKS"));
}

// Host requests per operation, counted by the host layer.
void report_requests(benchmark::State& state, const char* name, uint64_t before, uint64_t after) {
    state.counters[name] = double(after - before) / double(state.iterations());
}

void BM_Save(benchmark::State& state) {
    setup();
    fill_worksheet();
    const HostTransferCounts before = g_host_transfers;
    for (auto _ : state) save();
    report_sheet(state);
    report_requests(state, "writes_per_save", before.writes, g_host_transfers.writes);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> file_bytes() {
    const std::filesystem::path path = scratch_drive() / "BENCH.WKS";
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
    ::close(fd);
    return bytes;
}

void retrieve() {
    erase_worksheet();
    open_input(FileKind::Worksheet, "BENCH");
    read_worksheet_retrieve();
    close_input();
}

void retrieve_from(const std::vector<uint8_t>& bytes) {
    erase_worksheet();
    RecordInput input(bytes);
    read_worksheet_retrieve(input);
}

using Clock = std::chrono::steady_clock;

// Retrieve through the file layer (the time shown), with the same bytes
// parsed from memory timed in the same run for the ratio.
void BM_Retrieve(benchmark::State& state) {
    setup();
    const std::vector<uint8_t> bytes = file_bytes();
    Clock::duration from_file{}, from_memory{};
    const HostTransferCounts before = g_host_transfers;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        retrieve();
        const Clock::time_point t1 = Clock::now();
        retrieve_from(bytes);
        from_file += t1 - t0;
        from_memory += Clock::now() - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    report_sheet(state);
    report_requests(state, "reads_per_retrieve", before.reads, g_host_transfers.reads);
    state.counters["x_from_memory"] = double(from_file.count()) / double(from_memory.count());
}
BENCHMARK(BM_Retrieve)->UseManualTime()->Unit(benchmark::kMillisecond);

// Retrieve without the file layer: what reading the records costs.
void BM_RetrieveFromMemory(benchmark::State& state) {
    setup();
    const std::vector<uint8_t> bytes = file_bytes();
    for (auto _ : state) retrieve_from(bytes);
}
BENCHMARK(BM_RetrieveFromMemory)->Unit(benchmark::kMillisecond);

// The floor Retrieve is measured against: the same bytes, in pieces of the
// argument's size (128, the file layer's record, and 64 KiB).
void BM_ReadFileBytes(benchmark::State& state) {
    setup();
    const std::string path = (scratch_drive() / "BENCH.WKS").string();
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
