// The PC's code page 437: the glyph every byte of a label shows, as Unicode.
// Bytes 0x20 to 0x7E are ASCII; the control bytes show their pictures
// (0x01 is a smiling face), 0x7F is a house, the upper half holds accented
// letters, box drawing, Greek and mathematics (0x82 é, 0xB3 │, 0xDB █).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clc {

// Capitals as the PC makes them: only a to z have one; accented letters
// and every other byte stay as they are.
constexpr char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Byte 0 shows as a blank.
extern const std::array<char32_t, 256> kCodePage437;

// The byte whose glyph is the code point; nothing when none is.
std::optional<uint8_t> code_page_437_byte(char32_t code_point);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

// Control bytes (0x00 to 0x1F and 0x7F) as the pictures a screen shows, or
// as themselves, as text files keep them.
enum class ControlBytes : bool { Pictures, Raw };

// The UTF-8 text of bytes as their code page 437 glyphs.
std::string utf8_from_code_page_437(std::string_view bytes, ControlBytes controls);

// The next code point of UTF-8 text, advancing `at`; nothing (and `at`
// unchanged) when the bytes there are not well-formed UTF-8.
std::optional<char32_t> next_utf8(std::string_view text, size_t& at);

}  // namespace clc
