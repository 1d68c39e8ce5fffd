// The software real against hardware doubles: each benchmark is a dependent
// chain (every result feeds the next step), run once on the number stack and
// once on doubles; the summary prints how many times slower the software is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "number/math_functions.h"
#include "number/number_stack.h"

namespace {

using namespace clc;

// Start from an opaque value so that nothing is folded at compile time.
double opaque(double d) {
    volatile double v = d;
    return v;
}

void start_chain(double x) {
    reset_number_stack();
    push_double(opaque(x));
}

void finish_chain(benchmark::State& state) {
    double x = pop_double();
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

constexpr double kStep = 1.0000001;

void real_add(benchmark::State& state) {
    start_chain(1.5);
    const ExtReal step = from_double(kStep);
    for (auto _ : state) {
        push_real(step);
        add();
    }
    finish_chain(state);
}

void double_add(benchmark::State& state) {
    double x = opaque(1.5), step = opaque(kStep);
    for (auto _ : state) x = x + step;
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

void real_mul(benchmark::State& state) {
    start_chain(1.5);
    const ExtReal step = from_double(kStep);
    for (auto _ : state) {
        push_real(step);
        mul();
    }
    finish_chain(state);
}

void double_mul(benchmark::State& state) {
    double x = opaque(1.5), step = opaque(kStep);
    for (auto _ : state) x = x * step;
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

void real_div(benchmark::State& state) {
    start_chain(1.5);
    const ExtReal step = from_double(kStep);
    for (auto _ : state) {
        push_real(step);
        div();
    }
    finish_chain(state);
}

void double_div(benchmark::State& state) {
    double x = opaque(1.5), step = opaque(kStep);
    for (auto _ : state) x = x / step;
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

// x = exp(-x) settles near 0.567, a value of ordinary cost.
void real_exp(benchmark::State& state) {
    start_chain(0.5);
    for (auto _ : state) {
        negate();
        fn_exp();
    }
    finish_chain(state);
}

void double_exp(benchmark::State& state) {
    double x = opaque(0.5);
    for (auto _ : state) x = std::exp(-x);
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

// x = ln(x) + 2 settles near 3.15.
void real_ln(benchmark::State& state) {
    start_chain(2.5);
    const ExtReal two = from_int(2);
    for (auto _ : state) {
        fn_ln();
        push_real(two);
        add();
    }
    finish_chain(state);
}

void double_ln(benchmark::State& state) {
    double x = opaque(2.5), two = opaque(2.0);
    for (auto _ : state) x = std::log(x) + two;
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

// x = sin(x) + 1 settles near 1.93.
void real_sin(benchmark::State& state) {
    start_chain(0.5);
    for (auto _ : state) {
        fn_sin();
        push_one();
        add();
    }
    finish_chain(state);
}

void double_sin(benchmark::State& state) {
    double x = opaque(0.5), one = opaque(1.0);
    for (auto _ : state) x = std::sin(x) + one;
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations());
}

// Benchmarks come in pairs named "<op>/real" and "<op>/double".
const struct {
    const char* op;
    void (*real)(benchmark::State&);
    void (*hardware)(benchmark::State&);
} kPairs[] = {
    {"add", real_add, double_add}, {"mul", real_mul, double_mul}, {"div", real_div, double_div},
    {"exp", real_exp, double_exp}, {"ln", real_ln, double_ln},    {"sin", real_sin, double_sin},
};

// Other work on the machine only ever slows a run down, so the ratio is
// taken between the fastest of several repetitions.
constexpr int kRepetitions = 5;

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Prints the usual table, then the ratio of each pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                ns_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nsoftware real / hardware double (CPU time per step, fastest of %d)\n", kRepetitions);
        for (const auto& pair : kPairs) {
            std::string op = pair.op;
            auto real = ns_.find(op + "/real"), hardware = ns_.find(op + "/double");
            if (real == ns_.end() || hardware == ns_.end() || hardware->second <= 0) continue;
            std::printf("  %-4s %6.1fx  (%.2f ns vs %.2f ns)\n", pair.op, real->second / hardware->second,
                        real->second, hardware->second);
        }
    }

private:
    std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const auto& pair : kPairs) {
        for (auto [kind, fn] : {std::pair{"/real", pair.real}, std::pair{"/double", pair.hardware}}) {
            benchmark::RegisterBenchmark((std::string(pair.op) + kind).c_str(), fn)
                ->Repetitions(kRepetitions)
                ->ComputeStatistics("min", fastest)
                ->DisplayAggregatesOnly(true);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
