// The keyboard on the terminal. Keys the terminal cannot report (the lock
// keys, Ctrl-Break) are emulated by control keys; the README has the key map.
#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>

#include "drivers/backends.h"
#include "drivers/driver_keys.h"
#include "drivers/keyboard_state.h"
#include "drivers/terminal.h"

namespace clc {
namespace {

// How long one peek of the wait loop sleeps for a key: the lock states can
// only change through keys, so this only bounds the loop's rate.
constexpr int kIdleWaitMs = 500;
constexpr int kNoWait = 0;
constexpr int kWaitForever = -1;
constexpr int kEscape = 27;

constexpr int ctrl(char letter) { return letter & 0x1F; }

struct KeyBinding {
    int key;
    uint16_t code;
};

// Control characters and curses key codes, including the keypad's corners
// and the names some terminals use for Home and End.
const KeyBinding kKeys[] = {
    {ctrl('C'), DriverKey::Break}, {KEY_BREAK, DriverKey::Break},
    {ctrl('H'), DriverKey::Backspace}, {0x7F, DriverKey::Backspace}, {KEY_BACKSPACE, DriverKey::Backspace},
    {'\t', DriverKey::Tab}, {KEY_BTAB, DriverKey::BackTab},
    {'\r', DriverKey::Enter}, {'\n', DriverKey::Enter}, {KEY_ENTER, DriverKey::Enter},
    {KEY_UP, DriverKey::Up}, {KEY_DOWN, DriverKey::Down}, {KEY_LEFT, DriverKey::Left}, {KEY_RIGHT, DriverKey::Right},
    {KEY_PPAGE, DriverKey::PgUp}, {KEY_NPAGE, DriverKey::PgDn}, {KEY_A3, DriverKey::PgUp}, {KEY_C3, DriverKey::PgDn},
    {KEY_HOME, DriverKey::Home}, {KEY_A1, DriverKey::Home}, {KEY_FIND, DriverKey::Home},
    {KEY_END, DriverKey::End}, {KEY_C1, DriverKey::End}, {KEY_SELECT, DriverKey::End},
    {KEY_IC, DriverKey::Ins}, {KEY_DC, DriverKey::Del},
    {KEY_F(1), DriverKey::Help}, {KEY_F(2), DriverKey::Edit}, {KEY_F(3), DriverKey::Name}, {KEY_F(4), DriverKey::Abs},
    {KEY_F(5), DriverKey::Goto}, {KEY_F(6), DriverKey::Window}, {KEY_F(7), DriverKey::Query}, {KEY_F(8), DriverKey::Table},
    {KEY_F(9), DriverKey::Calc}, {KEY_F(10), DriverKey::Graph},
    {KEY_F(12), DriverKey::Step}, {KEY_F(14), DriverKey::Step}, {KEY_F(50), DriverKey::Step},   // F12, Shift-F2, Alt-F2
};

struct LockBinding {
    int key;
    KeyLock lock;
};

const LockBinding kLockKeys[] = {{ctrl('U'), KeyLock::Caps}, {ctrl('N'), KeyLock::Num}, {ctrl('S'), KeyLock::Scroll}};

constexpr int kRepaintKey = ctrl('L');

// Ctrl-Left and Ctrl-Right have no fixed curses codes; terminfo names them.
struct ExtendedKey {
    const char* capability;
    uint16_t code;
};

constexpr ExtendedKey kExtendedKeys[] = {{"kLFT5", DriverKey::BigLeft}, {"kRIT5", DriverKey::BigRight}};

struct TerminalKeyboard {
    std::deque<uint16_t> waiting;    // read from the terminal, not yet by the program
    LockStates locks;
    WaitDetector wait;
    int extended[std::size(kExtendedKeys)] = {};
    bool extended_known = false;
};

TerminalKeyboard g_keyboard;

void learn_extended_keys() {
    g_keyboard.extended_known = true;
    for (size_t i = 0; i < std::size(kExtendedKeys); ++i) {
        const char* sequence = tigetstr(kExtendedKeys[i].capability);
        const bool defined = sequence != nullptr && sequence != reinterpret_cast<const char*>(-1);
        g_keyboard.extended[i] = defined ? key_defined(sequence) : 0;
    }
}

bool is_letter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// ESC and a letter at once is Alt and the letter; a lone ESC is the Esc key.
uint16_t after_escape() {
    timeout(kNoWait);
    const int next = getch();
    if (is_letter(next)) return static_cast<uint16_t>(DriverKey::AltA + ((next | 0x20) - 'a'));
    if (next != ERR) ungetch(next);
    return DriverKey::Esc;
}

void take(int ch) {
    auto& kb = g_keyboard;
    if (ch == KEY_RESIZE || ch == kRepaintKey) {
        terminal_render(true);
        return;
    }
    for (const auto& l : kLockKeys)
        if (l.key == ch) {
            toggle_lock(kb.locks, l.lock);
            return;
        }
    if (ch == kEscape) {
        kb.waiting.push_back(after_escape());
        return;
    }
    if (ch >= 0x20 && ch <= 0x7E) {
        kb.waiting.push_back(apply_caps_lock(static_cast<uint16_t>(ch), kb.locks));
        return;
    }
    for (const auto& k : kKeys)
        if (k.key == ch) {
            kb.waiting.push_back(k.code);
            return;
        }
    for (size_t i = 0; i < std::size(kExtendedKeys); ++i)
        if (kb.extended[i] > 0 && kb.extended[i] == ch) {
            kb.waiting.push_back(kExtendedKeys[i].code);
            return;
        }
    if (ch >= 0x80 && ch < 0xC0) return;   // the rest of a character that cannot be typed here
    // Other control characters come as themselves, anything else unassigned: both beep.
    kb.waiting.push_back(ch < 0x20 ? static_cast<uint16_t>(ch) : DriverKey::Unassigned);
}

// Reads one input from the terminal, waiting up to `wait_ms`; false if none came.
bool take_input(int wait_ms) {
    if (!terminal_start()) return false;
    if (!g_keyboard.extended_known) learn_extended_keys();
    timeout(wait_ms);
    const int ch = getch();
    if (ch == ERR && wait_ms == kWaitForever && errno != EINTR) {
        // No key can ever come: the terminal has gone, as after a hang-up.
        terminal_stop();
        std::exit(EXIT_FAILURE);
    }
    if (ch == ERR) return false;
    take(ch);
    return true;
}

void take_all_available() {
    while (g_keyboard.waiting.empty() && take_input(kNoWait)) {
    }
}

bool init_driver(const DriverSetup&) { return isatty(STDIN_FILENO) != 0; }

uint16_t read_key(int) {
    wait_saw_key(g_keyboard.wait);
    while (g_keyboard.waiting.empty())
        if (!take_input(kWaitForever) && !terminal_active()) return DriverKey::Unassigned;
    const uint16_t code = g_keyboard.waiting.front();
    g_keyboard.waiting.pop_front();
    return code;
}

uint16_t peek_key(int) {
    take_all_available();
    if (g_keyboard.waiting.empty()) {
        if (!wait_saw_empty_peek(g_keyboard.wait)) return kNoKeyWaiting;
        if (take_input(kIdleWaitMs)) take_all_available();
        if (g_keyboard.waiting.empty()) return kNoKeyWaiting;
    }
    wait_saw_key(g_keyboard.wait);
    return g_keyboard.waiting.front();
}

bool lock_state(bool LockStates::*which) {
    wait_saw_lock_read(g_keyboard.wait);
    return g_keyboard.locks.*which;
}

bool caps_lock() { return lock_state(&LockStates::caps); }
bool scroll_lock() { return lock_state(&LockStates::scroll); }
bool num_lock() { return lock_state(&LockStates::num); }

// Like the display, it may have started the shared terminal session.
void close() {
    g_keyboard = TerminalKeyboard{};
    terminal_stop();
}

}  // namespace

const KeyboardOps kTerminalKeyboard = {
    .init_driver = init_driver,
    .read_key = read_key,
    .peek_key = peek_key,
    .caps_lock = caps_lock,
    .scroll_lock = scroll_lock,
    .num_lock = num_lock,
    .close = close,
};

}  // namespace clc
