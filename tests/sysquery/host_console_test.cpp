/*
 * Checks how the host's keyboard is turned into what a DOS program expects: lock and modifier
 * flags become a BIOS shift-state byte, and one key is taken from a terminal. The flag conversion
 * is a plain table of inputs and results. The key reading needs a real terminal, so a
 * pseudo-terminal takes the place of standard input while a case runs: bytes written to its master
 * side arrive as typed keys, and what the reader leaves is then drained from the slave side.
 */
#include "sysquery/host_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace sysquery {
namespace {

// The KG_ constants are bit numbers, not masks: KG_SHIFT is 0 and gives 0x01, KG_CTRL is 2 and
// gives 0x04.
constexpr std::uint8_t held(int key) { return static_cast<std::uint8_t>(1 << key); }

TEST(HostConsole, ShiftStateFromLinuxConsole) {
    struct Case { const char* name; std::uint8_t locks; std::uint8_t keys; std::uint8_t bios; };
    // Linux can report plain shift together with a left or right one. Plain shift alone counts as
    // the left key, 0x02, but with KG_SHIFTR held too the answer is 0x01 and not 0x03.
    const Case cases[] = {
        {"nothing", 0, 0, 0x00},
        {"scroll lock", K_SCROLLLOCK, 0, 0x10},
        {"num lock", K_NUMLOCK, 0, 0x20},
        {"caps lock", K_CAPSLOCK, 0, 0x40},
        {"all locks", K_SCROLLLOCK | K_NUMLOCK | K_CAPSLOCK, 0, 0x70},
        {"plain shift", 0, held(KG_SHIFT), 0x02},
        {"right shift", 0, held(KG_SHIFT) | held(KG_SHIFTR), 0x01},
        {"both shifts", 0, held(KG_SHIFTL) | held(KG_SHIFTR), 0x03},
        {"ctrl", 0, held(KG_CTRL), 0x04},
        {"right ctrl", 0, held(KG_CTRLR), 0x04},
        {"alt", 0, held(KG_ALT), 0x08},
        {"altgr", 0, held(KG_ALTGR), 0x08},
        {"caps lock with ctrl and alt", K_CAPSLOCK, held(KG_CTRL) | held(KG_ALT), 0x4C},
    };
    for (const Case& c : cases) EXPECT_EQ(bios_shift_state(c.locks, c.keys), c.bios) << c.name;
}

// A pseudo-terminal as standard input for the test's lifetime.
class TerminalInput {
public:
    // A failed step returns early with saved_stdin_ still -1, which is how ready() tells that
    // standard input was not replaced. O_NOCTTY keeps the new terminal from becoming the process's
    // controlling one.
    TerminalInput() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        termios raw;
        if (slave_ < 0 || tcgetattr(slave_, &raw) != 0) return;
        cfmakeraw(&raw);   // what is typed is readable at once, not held for a line
        tcsetattr(slave_, TCSANOW, &raw);
        // The old standard input must be duplicated before dup2 replaces it, or the destructor
        // would have nothing to put back.
        saved_stdin_ = dup(STDIN_FILENO);
        dup2(slave_, STDIN_FILENO);
    }
    ~TerminalInput() {
        if (saved_stdin_ >= 0) dup2(saved_stdin_, STDIN_FILENO), close(saved_stdin_);
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool ready() const { return saved_stdin_ >= 0; }
    // What is written to the master side can be read on the slave side, as if typed at a keyboard.
    void type(const std::string& keys) const { ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }
    // Everything still waiting to be read.
    std::string waiting() const {
        std::string text;
        // Waits up to 50 ms for each byte, so an empty queue ends the loop where a plain read
        // would block.
        pollfd p{slave_, POLLIN, 0};
        char c;
        while (poll(&p, 1, 50) > 0 && read(slave_, &c, 1) == 1) text += c;
        return text;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    int saved_stdin_ = -1;
};

// One key is read: the rest of a key of several bytes goes with it, and
// keys typed ahead stay for the next question.
TEST(HostConsole, ReadsExactlyOneKeyFromATerminal) {
    // key is the first byte of what was typed and left is what must remain. For "\x1b[15~n" the
    // key is 0x1B, "[15~" is dropped and "n" stays.
    struct Case { const char* name; std::string typed; std::uint8_t key; std::string left; };
    const Case cases[] = {
        {"two answers typed ahead", "yy", 'y', "y"},
        {"an arrow, then y", "\x1b[Ay", 0x1B, "y"},
        {"a function key with parameters", "\x1b[15~n", 0x1B, "n"},
        {"an application-mode arrow", "\x1bOBy", 0x1B, "y"},
        {"a lone Esc", "\x1b", 0x1B, ""},
        {"a non-ASCII letter", "\xc3\xa9yn", 0xC3, "yn"},
    };
    for (const Case& c : cases) {
        // A new terminal for each case, so bytes left over from one cannot be read by the next.
        TerminalInput terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.type(c.typed);
        EXPECT_EQ(read_key_without_echo(), c.key) << c.name;
        EXPECT_EQ(terminal.waiting(), c.left) << c.name;
    }
}

}  // namespace
}  // namespace sysquery
