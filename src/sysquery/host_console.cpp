#include "sysquery/host_console.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>
#endif

namespace sysquery {
namespace {

// BIOS shift-state bits.
constexpr std::uint8_t kBiosRightShift = 0x01;
constexpr std::uint8_t kBiosLeftShift = 0x02;
constexpr std::uint8_t kBiosCtrl = 0x04;
constexpr std::uint8_t kBiosAlt = 0x08;
constexpr std::uint8_t kBiosScrollLock = 0x10;
constexpr std::uint8_t kBiosNumLock = 0x20;
constexpr std::uint8_t kBiosCapsLock = 0x40;

// The terminal settings to put back, also from a signal handler.
termios saved_terminal;
volatile std::sig_atomic_t terminal_changed = 0;

constexpr int kRestoredSignals[] = {SIGTERM, SIGHUP};

extern "C" void restore_and_reraise(int signal_number) {
    if (terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Raw input on standard input for as long as it lives.
struct RawTerminal {
    RawTerminal() {
        termios raw = saved_terminal;
        raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);  // Ctrl-C is a key here
        raw.c_iflag &= ~(IXON | ICRNL);                   // Enter gives CR
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        for (int s : kRestoredSignals) std::signal(s, restore_and_reraise);
        terminal_changed = 1;
        // TCSANOW keeps type-ahead, which is the answer if there is one.
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~RawTerminal() {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
        terminal_changed = 0;
        for (int s : kRestoredSignals) std::signal(s, SIG_DFL);
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;
};

// -1 at end of input or on failure.
int read_byte() {
    unsigned char byte;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

constexpr int kEscape = 0x1B;

// How many bytes follow a UTF-8 lead byte.
int continuation_bytes(int lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 3;
    if (lead >= 0xE0) return 2;
    if (lead >= 0xC0) return 1;
    return 0;
}

// Reads the other bytes of the key that began with `first` (an escape
// sequence, a UTF-8 character) among those already waiting, and no more:
// keys typed ahead stay for the next read.
void drop_rest_of_key(int first) {
    if (first != kEscape && continuation_bytes(first) == 0) return;
    termios now;
    if (tcgetattr(STDIN_FILENO, &now) != 0) return;
    now.c_cc[VMIN] = 0;
    now.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &now);
    if (first != kEscape) {
        for (int i = continuation_bytes(first); i > 0 && read_byte() >= 0; --i) {
        }
        return;
    }
    const int second = read_byte();   // none: a lone Esc; any other than [ or O: Alt and a key
    if (second == 'O') {
        read_byte();
    } else if (second == '[') {
        // Parameters and intermediates up to the final byte.
        for (int b = read_byte(); b >= 0 && !(b >= 0x40 && b <= 0x7E); b = read_byte()) {
        }
    }
}

}  // namespace

std::uint8_t read_key_without_echo() {
    if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) {
        const int byte = read_byte();
        return byte < 0 ? kEndOfInputKey : static_cast<std::uint8_t>(byte);
    }
    RawTerminal raw;
    const int byte = read_byte();
    if (byte < 0) return kEndOfInputKey;
    drop_rest_of_key(byte);
    return static_cast<std::uint8_t>(byte);
}

void write_console(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to write: the exit code still answers
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

#ifdef __linux__

std::uint8_t bios_shift_state(std::uint8_t lock_flags, std::uint8_t modifier_keys) {
    auto held = [modifier_keys](int key) { return (modifier_keys >> key & 1) != 0; };
    std::uint8_t state = 0;
    if (lock_flags & K_SCROLLLOCK) state |= kBiosScrollLock;
    if (lock_flags & K_NUMLOCK) state |= kBiosNumLock;
    if (lock_flags & K_CAPSLOCK) state |= kBiosCapsLock;
    if (held(KG_SHIFTR)) state |= kBiosRightShift;
    if (held(KG_SHIFTL)) state |= kBiosLeftShift;
    // Most keymaps give both shift keys the plain shift; call it the left.
    if (held(KG_SHIFT) && !held(KG_SHIFTR) && !held(KG_SHIFTL)) state |= kBiosLeftShift;
    if (held(KG_CTRL) || held(KG_CTRLL) || held(KG_CTRLR)) state |= kBiosCtrl;
    // AltGr is the right Alt key.
    if (held(KG_ALT) || held(KG_ALTGR)) state |= kBiosAlt;
    return state;
}

std::uint8_t console_shift_state() {
    const int fd = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 0;
    char lock_flags = 0;
    char modifier_keys = TIOCL_GETSHIFTSTATE;
    // Both calls are refused by anything that is not a virtual console.
    const bool console = ioctl(fd, KDGKBLED, &lock_flags) == 0 &&
                         ioctl(fd, TIOCLINUX, &modifier_keys) == 0;
    close(fd);
    if (!console) return 0;
    return bios_shift_state(static_cast<std::uint8_t>(lock_flags),
                            static_cast<std::uint8_t>(modifier_keys));
}

#else

std::uint8_t bios_shift_state(std::uint8_t, std::uint8_t) { return 0; }
std::uint8_t console_shift_state() { return 0; }

#endif

}  // namespace sysquery
