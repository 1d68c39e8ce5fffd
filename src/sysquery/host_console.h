// Standard input and output and the console keyboard, as this host has them.
#pragma once
#include <cstdint>
#include <string_view>

namespace sysquery {

// What a key read gives at the end of standard input: DOS's end-of-file mark.
inline constexpr std::uint8_t kEndOfInputKey = 0x1A;

// One key from standard input. On a terminal it is read without echo and
// without line editing, and the rest of a key that sends several bytes (an
// arrow, a non-ASCII letter) is dropped; elsewhere it is one byte. Keys
// typed ahead stay waiting.
std::uint8_t read_key_without_echo();

void write_console(std::string_view bytes);

// The BIOS shift-state byte for the Linux console's lock flags and held
// modifier keys, as the kernel reports them.
std::uint8_t bios_shift_state(std::uint8_t lock_flags, std::uint8_t modifier_keys);

// The shift state of the Linux console that is the controlling terminal;
// 0 where that cannot be told (a terminal emulator, no terminal at all).
std::uint8_t console_shift_state();

}  // namespace sysquery
