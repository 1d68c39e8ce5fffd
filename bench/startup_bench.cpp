// Start-up and shut-down of clc-batch typing one label (the keys run out
// and the screen is printed), against starting /bin/true, measured side by side: each run of the
// one alternates with a run of the other, and the medians are compared.
// clc-batch should stay within 1.5 times /bin/true (x_true). The page faults
// of each run (batch_faults, true_faults) show what exec and start-up touch.
// The second case starts in a folder of 2,000 files, which start-up should
// read once, not once for each file it looks for.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;
    double page_faults = 0;
};

Run run_once(const char* path, char* const argv[]) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 01, 0);   // O_WRONLY
    const Clock::time_point t0 = Clock::now();
    pid_t pid;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&pid, path, &quiet, nullptr, argv, environ) == 0) wait4(pid, &status, 0, &usage);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&quiet);
    return {s, static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Runs the batch program (argv) and /bin/true by turns.
void start_up_beside_true(benchmark::State& state, char* const batch_argv[]) {
    char true_path[] = "/bin/true";
    char* true_argv[] = {true_path, nullptr};
    std::vector<double> batch_runs, true_runs, batch_faults, true_faults;
    for (auto _ : state) {
        const Run batch_run = run_once(batch_argv[0], batch_argv);
        state.PauseTiming();
        const Run true_run = run_once(true_path, true_argv);
        state.ResumeTiming();
        batch_runs.push_back(batch_run.seconds);
        batch_faults.push_back(batch_run.page_faults);
        true_runs.push_back(true_run.seconds);
        true_faults.push_back(true_run.page_faults);
    }
    state.counters["batch_ms"] = 1000 * median(batch_runs);
    state.counters["true_ms"] = 1000 * median(true_runs);
    state.counters["x_true"] = median(batch_runs) / median(true_runs);
    state.counters["batch_faults"] = median(batch_faults);
    state.counters["true_faults"] = median(true_faults);
}

void BM_BatchStartUp(benchmark::State& state) {
    char batch[] = CLC_BATCH_PATH;
    char keys_option[] = "--keys";
    char keys[] = "x~";
    char* batch_argv[] = {batch, keys_option, keys, nullptr};
    start_up_beside_true(state, batch_argv);
}
BENCHMARK(BM_BatchStartUp)->Iterations(400)->Unit(benchmark::kMillisecond);

constexpr int kLargeFolderFiles = 2000;

void BM_BatchStartUpInALargeFolder(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("clc-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (int i = 0; i < kLargeFolderFiles; ++i) std::ofstream(folder / ("F" + std::to_string(i) + ".TXT"));
    char batch[] = CLC_BATCH_PATH;
    char dir_option[] = "--dir";
    std::string dir = folder.string();
    char keys_option[] = "--keys";
    char keys[] = "x~";
    char* batch_argv[] = {batch, dir_option, dir.data(), keys_option, keys, nullptr};
    start_up_beside_true(state, batch_argv);
    fs::remove_all(folder);
}
BENCHMARK(BM_BatchStartUpInALargeFolder)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
