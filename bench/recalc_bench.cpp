// Recalculation evaluates every formula on every pass, so its cost per
// formula sets how large a sheet stays responsive. The natural-order sort
// should be linear in the references, and a full recalculation of a long
// chain within 30 times the same chain computed with hardware doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"

namespace {

using namespace clc;
using Clock = std::chrono::steady_clock;

constexpr int kChainColumns = 10;
constexpr int kChainRows = 2000;
constexpr int kChainLength = kChainColumns * kChainRows;

void fresh_sheet() {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_recalculation();
}

Location enter_formula(CellRef cell, const std::string& text) {
    const CompileResult r = compile_formula(text.c_str(), cell);
    return store_formula(cell, g_compile_buffer.data(), r.length);
}

CellRef chain_cell(int k) { return {uint16_t(k / kChainRows), uint16_t(k % kChainRows)}; }

// Each link is the one before it plus 1, entered from the last to the first,
// so that the list starts in the reverse of natural order.
std::vector<Location> build_chain(int length = kChainLength) {
    fresh_sheet();
    std::vector<Location> records(length);
    for (int k = length - 1; k >= 0; --k)
        records[k] = enter_formula(chain_cell(k), k == 0 ? "1+0" : cell_name(chain_cell(k - 1)) + "+1");
    return records;
}

// The list as it was entered: last link first.
void relink_reversed(const std::vector<Location>& records) {
    g_formula_list.formulas = {};
    for (auto r = records.rbegin(); r != records.rend(); ++r) append_formula(*r);
    g_formula_list.reorder_needed = true;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The floor: the same chain with hardware doubles.
void compute_doubles(std::vector<double>& v) {
    v[0] = 1;
    for (size_t k = 1; k < v.size(); ++k) v[k] = v[k - 1] + 1;
    benchmark::DoNotOptimize(v.data());
    benchmark::ClobberMemory();
}

double doubles_seconds() {
    std::vector<double> v(kChainLength);
    double best = 1e9;
    for (int i = 0; i < 200; ++i) {
        const Clock::time_point t0 = Clock::now();
        compute_doubles(v);
        best = std::min(best, seconds(Clock::now() - t0));
    }
    return best;
}

// A recalculation that sorts first; reports the sort's share of it.
void timed_recalculations(benchmark::State& state, int formulas, void (*before)()) {
    Clock::duration sorting{}, total{};
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        sort_formula_list();
        const Clock::time_point t1 = Clock::now();
        g_program.recalc_needed = true;
        recalculate();
        const Clock::time_point t2 = Clock::now();
        sorting += t1 - t0;
        total += t2 - t0;
    }
    state.counters["formulas_per_s"] = benchmark::Counter(double(formulas) * double(state.iterations()),
                                                          benchmark::Counter::kIsRate);
    state.counters["sort_share"] = seconds(sorting) / seconds(total);
    state.counters["ms_per_recalc"] = 1000 * seconds(total) / double(state.iterations());
}

std::vector<Location> g_chain;
void reverse_chain() { relink_reversed(g_chain); }

void BM_ChainRecalculation(benchmark::State& state) {
    g_chain = build_chain();
    timed_recalculations(state, kChainLength, reverse_chain);
    const double per_recalc = state.counters["ms_per_recalc"] / 1000;
    state.counters["x_doubles"] = per_recalc / doubles_seconds();
}

// Evaluation alone, the list already in order.
void BM_ChainEvaluation(benchmark::State& state) {
    build_chain();
    sort_formula_list();
    for (auto _ : state) {
        g_program.recalc_needed = true;
        recalculate();
    }
    state.counters["formulas_per_s"] =
        benchmark::Counter(double(kChainLength) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The sort alone over chains of different lengths: its time per formula
// should not grow with the length.
void BM_ChainSort(benchmark::State& state) {
    const std::vector<Location> chain = build_chain(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        relink_reversed(chain);
        state.ResumeTiming();
        sort_formula_list();
    }
    state.counters["ns_per_formula"] = benchmark::Counter(
        double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ChainDoubles(benchmark::State& state) {
    std::vector<double> v(kChainLength);
    for (auto _ : state) compute_doubles(v);
    state.counters["formulas_per_s"] =
        benchmark::Counter(double(kChainLength) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// 2,000 @SUM formulas over 50-cell ranges of 20,000 numbers.
constexpr int kSums = 2000;
constexpr int kSumCells = 50;
constexpr int kDataColumns = 10;
constexpr int kDataRows = kSums;

void mark_reorder() { g_formula_list.reorder_needed = true; }

void BM_SumRecalculation(benchmark::State& state) {
    fresh_sheet();
    for (uint16_t col = 0; col < kDataColumns; ++col)
        for (uint16_t row = 0; row < kDataRows; ++row) {
            push_double(col * 0.5 + row);
            store_number({col, row});
        }
    for (int k = 0; k < kSums; ++k) {
        const uint16_t col = uint16_t(k % kDataColumns);
        const uint16_t first = uint16_t(k / kDataColumns * 5 % (kDataRows - kSumCells));
        const CellRange r{col, first, col, uint16_t(first + kSumCells - 1)};
        const CellRef cell{uint16_t(kDataColumns + 2 + k / 1000), uint16_t(k % 1000)};
        enter_formula(cell, "@SUM(" + cell_name(r.first()) + ".." + cell_name(r.last()) + ")");
    }
    timed_recalculations(state, kSums, mark_reorder);
}

// Formulas until the worksheet memory is nearly full: chains down each
// column with a ten-cell @SUM every tenth row.
void BM_FullMemoryRecalculation(benchmark::State& state) {
    fresh_sheet();
    constexpr uint32_t kReserve = 16 * 1024;
    int formulas = 0;
    for (uint16_t col = 0; col < kColumns && free_gap_size() > kReserve; ++col)
        for (uint16_t row = 0; row < kRows && free_gap_size() > kReserve; ++row, ++formulas) {
            const CellRef cell{col, row};
            if (row == 0)
                enter_formula(cell, col == 0 ? "1+0" : cell_name({uint16_t(col - 1), 0}) + "+1");
            else if (row % 10 == 0)
                enter_formula(cell, "@SUM(" + cell_name({col, uint16_t(row - 10)}) + ".." +
                                        cell_name({col, uint16_t(row - 1)}) + ")");
            else
                enter_formula(cell, cell_name({col, uint16_t(row - 1)}) + "*1.0001");
        }
    state.counters["formulas"] = formulas;
    state.counters["memory_used"] = 1 - double(free_gap_size()) / worksheet_memory_size();
    timed_recalculations(state, formulas, mark_reorder);
}

}  // namespace

BENCHMARK(BM_ChainRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainEvaluation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainSort)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(kChainLength)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainDoubles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMemoryRecalculation)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
