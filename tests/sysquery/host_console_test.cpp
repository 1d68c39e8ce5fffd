#include "sysquery/host_console.h"

#include <gtest/gtest.h>

#include <linux/kd.h>
#include <linux/keyboard.h>

namespace sysquery {
namespace {

constexpr std::uint8_t held(int key) { return static_cast<std::uint8_t>(1 << key); }

TEST(HostConsole, ShiftStateFromLinuxConsole) {
    struct Case { const char* name; std::uint8_t locks; std::uint8_t keys; std::uint8_t bios; };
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

}  // namespace
}  // namespace sysquery
