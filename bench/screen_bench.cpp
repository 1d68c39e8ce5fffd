// The cost of drawing the worksheet: a full redraw of an 80 x 25 window full
// of numbers, and a one-cell pointer move, on the harness's virtual screen;
// and the bytes the terminal backend sends for a pointer move, measured on a
// pseudo-terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "drivers/backends.h"
#include "drivers/driver_file.h"
#include "drivers/drivers.h"
#include "drivers/screen_model.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "ui/display_window.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

constexpr int kColumnsShown = 8;
constexpr int kRowsShown = 20;

// Sets by hand the driver state that the drawing code reads, so each benchmark must call it before
// fill_window draws. For 80 x 25, cells becomes 2000.
void use_display(const TextDisplayOps* td, int columns, int rows) {
    g_drivers.td = td;
    g_drivers.columns = columns;
    g_drivers.rows = rows;
    g_drivers.cells = columns * rows;
}

// A fresh worksheet whose window A1..H20 is full of numbers with decimals.
void fill_window() {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_formula_list();
    reset_number_stack();
    g_program = {};
    reset_output();
    reset_display();
    for (uint16_t r = 0; r < kRowsShown; ++r)
        for (uint16_t c = 0; c < kColumnsShown; ++c) {
            // The value goes through the number stack: store_number takes what push_double left
            // there. Row 19, column 7 gives 19 * 1000.25 + 7 * 3.5 = 19029.25.
            push_double(r * 1000.25 + c * 3.5);
            store_number({c, r});
        }
    // Draws once here, so that the first measured pass does not pay for the new sheet.
    update_screen();
}

// Odd steps put the pointer in column 1 and even steps in column 0. Callers count up by one, so
// successive calls always change the column.
void move_pointer_right_and_back(int step) {
    current_window().pointer_column = static_cast<uint16_t>(step % 2);
    update_screen();
}

void BM_FullRedraw(benchmark::State& state) {
    use_display(&kHarnessDisplay, 80, 25);
    reset_screen(80, 25);
    fill_window();
    for (auto _ : state) {
        // Requested anew on every pass, so that each update is asked for the whole window and not
        // just for changes.
        g_program.redraw_all = true;
        update_screen();
        benchmark::DoNotOptimize(g_screen.cells.data());
    }
}
BENCHMARK(BM_FullRedraw);

void BM_PointerMove(benchmark::State& state) {
    use_display(&kHarnessDisplay, 80, 25);
    reset_screen(80, 25);
    fill_window();
    int step = 0;
    for (auto _ : state) {
        move_pointer_right_and_back(++step);
        benchmark::DoNotOptimize(g_screen.cells.data());
    }
}
BENCHMARK(BM_PointerMove);

// Counts what the terminal backend writes to a pseudo-terminal that stands
// in for standard input and output.
class TerminalTap {
public:
    // On failure the saved descriptors are still -1, which tells the destructor to leave standard
    // input and output alone.
    bool open_tap() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
        const char* name = ptsname(master_);
        slave_ = name ? open(name, O_RDWR | O_NOCTTY) : -1;
        if (slave_ < 0) return false;
        winsize size{25, 80, 0, 0};
        ioctl(slave_, TIOCSWINSZ, &size);
        // The originals must be duplicated before dup2 replaces them, or the destructor could not
        // restore them.
        saved_in_ = ::dup(STDIN_FILENO);
        saved_out_ = ::dup(STDOUT_FILENO);
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        // Reading on a thread of its own keeps the pseudo-terminal's buffer from filling up and
        // blocking the backend's writes.
        reader_ = std::thread([this] { drain(); });
        return true;
    }

    // Bytes written since the last call, once the terminal has gone quiet.
    long take() {
        // The wait gives the reader time to collect output still in transit; exchange then reads
        // and clears the count in one step, so no byte is lost or counted twice.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return bytes_.exchange(0);
    }

    ~TerminalTap() {
        if (saved_out_ >= 0) {
            dup2(saved_in_, STDIN_FILENO);
            dup2(saved_out_, STDOUT_FILENO);
            close(saved_in_);
            close(saved_out_);
        }
        // The reader polls master_, so it is stopped and joined before the descriptors are closed.
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

private:
    void drain() {
        char buffer[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            // The 20 ms limit lets the loop notice stop_ even when no output arrives.
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) bytes_ += n;
        }
    }

    int master_ = -1, slave_ = -1, saved_in_ = -1, saved_out_ = -1;
    std::thread reader_;
    std::atomic<long> bytes_{0};
    std::atomic<bool> stop_{false};
};

void BM_PointerMoveTerminalBytes(benchmark::State& state) {
    // The final 0 keeps a TERM that is already set.
    setenv("TERM", "xterm", 0);
    long bytes = 0;
    int moves = 0;
    {
        TerminalTap tap;
        std::vector<uint8_t> image(kRowsWord + 2, 0);
        set_image_word(image, kColumnsWord, 80);
        set_image_word(image, kRowsWord, 25);
        // The tap opens first, so that the driver starts up with the pseudo-terminal as its
        // standard input and output.
        if (!tap.open_tap() || !kTerminalDisplay.init_driver({image, "."})) {
            state.SkipWithError("no pseudo-terminal for the terminal backend");
            return;
        }
        use_display(&kTerminalDisplay, 80, 25);
        td_init();
        fill_window();
        td_set_cursor(0, 1);
        td_update();
        // Discards the bytes of start-up and the first full drawing, leaving only pointer moves in
        // the total.
        tap.take();
        for (auto _ : state) {
            move_pointer_right_and_back(++moves);
            td_update();
            // Keeps the 100 ms wait in take out of the measured time.
            state.PauseTiming();
            bytes += tap.take();
            state.ResumeTiming();
        }
        // Closed while the pseudo-terminal is still in place; the tap restores the real
        // descriptors when this block ends.
        kTerminalDisplay.close();
    }
    state.counters["bytes_per_move"] = benchmark::Counter(static_cast<double>(bytes) / std::max(moves, 1));
}
// A fixed count bounds the untimed waits: 20 moves at 100 ms take about 2 seconds.
BENCHMARK(BM_PointerMoveTerminalBytes)->Iterations(20);

}  // namespace
}  // namespace clc

BENCHMARK_MAIN();
