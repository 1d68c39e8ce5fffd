/*
 * Counts interrupt signals while at least one BreakWatch lives. Each watch remembers the count at
 * its start and has fired once the count differs, so nested watches all see the same signal.
 */
#include "platform/host_signals.h"

#include <signal.h>

namespace clc {
namespace {

volatile sig_atomic_t g_interrupts = 0;
struct sigaction g_previous;
int g_depth = 0;
bool g_installed = false;

void on_interrupt(int) { g_interrupts = g_interrupts + 1; }

}  // namespace

BreakWatch::BreakWatch() : start_count_(g_interrupts) {
    // Only the outermost watch installs the handler; an inner one would save our own handler as
    // the previous one.
    if (g_depth++ > 0) return;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // Lets the host restart an interrupted call where it can, instead of failing it with EINTR.
    action.sa_flags = SA_RESTART;
    g_installed = sigaction(SIGINT, &action, &g_previous) == 0;
}

BreakWatch::~BreakWatch() {
    if (--g_depth == 0 && g_installed) sigaction(SIGINT, &g_previous, nullptr);
}

bool BreakWatch::fired() const { return g_interrupts != start_count_; }

void ignore_file_size_signal() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace clc
