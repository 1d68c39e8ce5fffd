// Recalculation evaluates every formula on every pass, so its cost per
// formula sets how large a sheet stays responsive. The natural-order sort
// should be linear in the references; a full recalculation of a long chain
// (sort and evaluation) within 25 times the same chain computed with
// hardware doubles, the evaluation alone within 15 times, and @SUM within
// 4 times a sum of doubles per cell (x_doubles, measured in the same run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/benchmark_sheets.h"

namespace {

using namespace clc;
using namespace clc::sheets;
using Clock = std::chrono::steady_clock;

// The list as it was entered: last link first.
void relink_reversed(const std::vector<Location>& records) {
    g_formula_list.formulas = {};
    for (auto r = records.rbegin(); r != records.rend(); ++r) append_formula(*r);
    request_recalculation(true);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The floors: the same chain, and the same sum, with hardware doubles.
void compute_doubles(std::vector<double>& v) {
    v[0] = 1;
    for (size_t k = 1; k < v.size(); ++k) v[k] = v[k - 1] + 1;
    benchmark::DoNotOptimize(v.data());
    benchmark::ClobberMemory();
}

void sum_doubles(const std::vector<double>& v) {
    double total = 0;
    for (const double x : v) total += x;
    benchmark::DoNotOptimize(total);
}

template <class F>
double best_seconds(F&& f) {
    double best = 1e9;
    for (int i = 0; i < 200; ++i) {
        const Clock::time_point t0 = Clock::now();
        f();
        best = std::min(best, seconds(Clock::now() - t0));
    }
    return best;
}

double doubles_seconds() {
    std::vector<double> v(kChainLength);
    return best_seconds([&v] { compute_doubles(v); });
}

// Recalculations of the list in the order it has, timed one by one; the
// best of them, as the floors are the best of theirs. On a shared machine a
// run can spend seconds on a core another thread keeps busy, and the
// evaluation, many instructions a cycle, loses far more to that than the
// floor's one add a cycle does: a mean would measure the neighbour.
double best_evaluation_seconds(benchmark::State& state) {
    double best = 1e9;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        request_recalculation(false);
        recalculate();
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
        request_recalculation(false);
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
    const double best = best_evaluation_seconds(state);
    state.counters["formulas_per_s"] =
        benchmark::Counter(double(kChainLength) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ms_best"] = 1000 * best;
    state.counters["x_doubles"] = best / doubles_seconds();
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

void mark_reorder() { request_recalculation(true); }

void BM_SumRecalculation(benchmark::State& state) {
    build_sums();
    timed_recalculations(state, kSums, mark_reorder);
}

// One @SUM over 40,000 cells, per cell, against summing as many doubles.
void BM_SumPerCell(benchmark::State& state) {
    build_block_sum();
    recalculate_sorted();
    const double per_cell = best_evaluation_seconds(state) / kBlockCells;
    const std::vector<double> v(kBlockCells, 1.5);
    state.counters["ns_per_cell"] = 1e9 * per_cell;
    state.counters["x_doubles"] = per_cell / (best_seconds([&v] { sum_doubles(v); }) / kBlockCells);
}

void BM_FullMemoryRecalculation(benchmark::State& state) {
    const int formulas = build_full_memory();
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
BENCHMARK(BM_SumPerCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullMemoryRecalculation)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
