/*
 * Builds a box of 11 lines by 32 characters in memory, deciphers a notice into two of its blank
 * lines, and shows it near the middle of the screen until a key is read. The notice is enciphered
 * at compile time; enciphering and deciphering use the same start key and step, so they must
 * change together. The screen is cleared at the end.
 */
#include "app/sign_on.h"

#include <array>
#include <cstring>
#include <string_view>

#include "drivers/drivers.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kBoxWidth = 32;
constexpr int kBoxHeight = 11;
constexpr int kNoticeLength = 64;
constexpr unsigned char kCipherStart = 0xA5;

// Two box lines of exactly 32 characters each.
constexpr std::string_view kNotice =
    "  Licensed to the user of this  "
    "  copy. Keep your work saved.   ";

// The notice is kept enciphered in the program: each byte is XORed with a
// key that starts at kCipherStart and grows by one per byte.
constexpr std::array<unsigned char, kNoticeLength> encipher(std::string_view plain) {
    std::array<unsigned char, kNoticeLength> out{};
    // The keys run from 0xA5 to 0xE4 over the 64 bytes, so the one-byte key does not wrap. A
    // leading space, 0x20, is stored as 0x85.
    unsigned char key = kCipherStart;
    for (std::size_t i = 0; i < plain.size() && i < out.size(); ++i, ++key)
        out[i] = static_cast<unsigned char>(plain[i]) ^ key;
    return out;
}

constexpr auto kStoredNotice = encipher(kNotice);

constexpr bool no_zero_before_end(const std::array<unsigned char, kNoticeLength>& stored) {
    for (unsigned char b : stored)
        if (b == 0) return false;
    return true;
}
// A shorter text would leave zeros at the end of the array and a longer one would be cut, so the
// length must match exactly.
static_assert(kNotice.size() == kNoticeLength);
// A stored byte is zero where a character equals its key. The keys all lie above the ASCII range,
// so plain ASCII text passes.
static_assert(no_zero_before_end(kStoredNotice), "a zero byte would end the notice early");

using BoxLine = std::array<char, kBoxWidth>;

BoxLine text_line(std::string_view text, int at) {
    BoxLine line;
    line.fill(' ');
    // The copy is not bounded: at plus the text's length must stay within 32. The line has no
    // ending zero, so it is always passed on with its width.
    std::memcpy(line.data() + at, text.data(), text.size());
    return line;
}

std::array<BoxLine, kBoxHeight> box_lines() {
    constexpr std::string_view kName = "Calcora";
    std::array<BoxLine, kBoxHeight> lines{};
    // Centred by integer division: seven letters give (32 - 7) / 2 = 12.
    lines[0] = text_line(kName, (kBoxWidth - static_cast<int>(kName.size())) / 2);
    lines[1] = text_line("", 0);
    lines[2] = text_line("  Integrated spreadsheet,", 0);
    lines[3] = text_line("  graphs and data management", 0);
    lines[4] = text_line("  for the terminal", 0);
    lines[5] = text_line("  Version 1.0", 0);
    lines[6] = text_line("*", 15);
    lines[7] = text_line("", 0);
    lines[8] = text_line("", 0);
    lines[9] = text_line("", 0);
    lines[10] = text_line("(Press Any Key To Continue)", 2);

    // Decipher over the blanks of lines 8 and 9, stopping at a zero byte.
    unsigned char key = kCipherStart;
    for (int i = 0; i < kNoticeLength && kStoredNotice[i] != 0; ++i, ++key)
        lines[7 + i / kBoxWidth][i % kBoxWidth] = static_cast<char>(kStoredNotice[i] ^ key);
    return lines;
}

}  // namespace

void show_sign_on() {
    const int top = g_drivers.rows / 2 - 4;
    const int left = g_drivers.columns / 2 - 16;
    const auto lines = box_lines();
    // Positions count screen cells row by row: with 80 columns left is 24, so a box line on row 8
    // starts at 8 * 80 + 24 = 664.
    for (int i = 0; i < kBoxHeight; ++i)
        td_put_text(lines[i].data(), kBoxWidth, 0, (top + i) * g_drivers.columns + left);
    td_set_cursor(0, g_drivers.rows);
    td_update();
    // Flushed before the read, so that a key typed earlier does not dismiss the box at once.
    flush_keys();
    read_key();
    clear_screen();
}

}  // namespace clc
