// format_value runs for every visible cell on every redraw and for every
// printed cell: each call should stay well under a microsecond.
#include <benchmark/benchmark.h>

#include <array>

#include "number/format.h"
#include "number/format_code.h"
#include "number/number_stack.h"

namespace {

using namespace clc;

// A mix of what sheets hold: integers, money, fractions, large and small values.
constexpr std::array<double, 8> kValues = {42, 1234.5678, 1.0 / 3, -98765.4321, 0.00125, 3.5e9, 27.5, -0.75};

void format_values(benchmark::State& state, uint8_t code) {
    char out[kRenderedMax + 1];
    size_t i = 0;
    reset_number_stack();
    for (auto _ : state) {
        push_double(kValues[i++ % kValues.size()]);
        benchmark::DoNotOptimize(format_value(code, 9, out));
        benchmark::ClobberMemory();
    }
}

void BM_FormatGeneral(benchmark::State& state) { format_values(state, kFormatGeneral); }
void BM_FormatFixed2(benchmark::State& state) { format_values(state, make_format(FormatType::Fixed, 2)); }

void BM_FormatGeneralScientific(benchmark::State& state) {
    char out[kRenderedMax + 1];
    reset_number_stack();
    for (auto _ : state) {
        push_double(6.02214076e23);
        benchmark::DoNotOptimize(format_value(kFormatGeneral, 9, out));
    }
}

BENCHMARK(BM_FormatGeneral);
BENCHMARK(BM_FormatFixed2);
BENCHMARK(BM_FormatGeneralScientific);

}  // namespace

BENCHMARK_MAIN();
