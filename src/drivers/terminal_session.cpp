#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

#include "drivers/terminal.h"

namespace clc {
namespace {

// Long enough for Alt-letter (sent as ESC and the letter at once), short
// enough that a lone ESC feels immediate.
constexpr int kEscDelayMs = 25;

// Terminating and fatal signals after which the terminal must be restored.
constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Kept ready before they are needed: a signal handler may only write() and
// tcsetattr().
struct Session {
    SCREEN* screen = nullptr;
    termios saved{};
    char restore[256] = {};
    size_t restore_length = 0;
    struct sigaction previous[kSignalCount] = {};
    bool handlers_installed = false;
    std::terminate_handler previous_terminate = nullptr;
};

Session g_session;
volatile std::sig_atomic_t g_active = 0;

void add_restore(const char* capability) {
    const char* text = tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
    const size_t length = std::strlen(text);
    if (g_session.restore_length + length > sizeof g_session.restore) return;
    std::memcpy(g_session.restore + g_session.restore_length, text, length);
    g_session.restore_length += length;
}

void on_signal(int sig) {
    if (g_active) {
        g_active = 0;
        ssize_t written = write(STDOUT_FILENO, g_session.restore, g_session.restore_length);
        (void)written;
        tcsetattr(STDIN_FILENO, TCSANOW, &g_session.saved);
    }
    for (size_t i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) sigaction(sig, &g_session.previous[i], nullptr);
    raise(sig);
}

void on_terminate() {
    terminal_stop();
    if (g_session.previous_terminate) g_session.previous_terminate();
    std::abort();
}

// Installed before curses starts, so that curses leaves these signals to us.
// A signal the program was started ignoring stays ignored.
void install_handlers() {
    if (g_session.handlers_installed) return;
    g_session.handlers_installed = true;
    struct sigaction action = {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_NODEFER;   // the re-raise inside the handler takes effect at once
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], nullptr, &g_session.previous[i]);
        if (g_session.previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
    g_session.previous_terminate = std::set_terminate(on_terminate);
    std::atexit(terminal_stop);
}

}  // namespace

bool terminal_start() {
    if (g_active) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    if (tcgetattr(STDIN_FILENO, &g_session.saved) != 0) return false;
    install_handlers();
    if (g_session.screen == nullptr) {
        // The character set only: numbers keep the C locale's form.
        std::setlocale(LC_CTYPE, "");
        g_session.screen = newterm(nullptr, stdout, stdin);
        if (g_session.screen == nullptr) return false;
    }
    set_term(g_session.screen);
    reset_prog_mode();
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(kEscDelayMs);
    g_session.restore_length = 0;
    for (const char* capability : {"rmkx", "sgr0", "op", "cnorm", "rmcup"}) add_restore(capability);
    g_active = 1;
    return true;
}

void terminal_stop() {
    if (!g_active) return;
    g_active = 0;
    flushinp();   // keys typed ahead must not reach the shell
    endwin();
}

bool terminal_active() { return g_active != 0; }

bool terminal_speaks_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

int terminal_columns() { return COLS; }

int terminal_rows() { return LINES; }

}  // namespace clc
