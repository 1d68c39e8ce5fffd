// Number display: the text that a worksheet cell, the control panel, a
// printed report or a graph scale shows for a value in a format and a width.
//
// format_value is called for every visible cell on every redraw, so nothing
// here allocates: the renderers fill a small fixed buffer and the field is
// written into the caller's.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "number/extreal.h"

namespace clc {

// Longest rendered text: the bar format's 80 signs, with room to spare for
// the 32-character comma and currency texts.
inline constexpr int kRenderedMax = 88;
inline constexpr int kBarMax = 80;
// The width General assumes when there is no field.
inline constexpr int kGeneralFreeWidth = 15;
// The asterisks shown for a failed value when there is no field.
inline constexpr int kFreeFailureWidth = 8;

// A renderer's output. Every renderer but the bar ends its text in one blank,
// counted in the length, which keeps numbers one column from a cell's edge.
struct RenderedText {
    std::array<char, kRenderedMax> chars{};
    int length = 0;
    std::string_view text() const { return {chars.data(), size_t(length)}; }
    void put(char c) { chars[length++] = c; }
};

// Writes the field for value x in format code (protection bit ignored) and
// width; width 0 means no field: no alignment and no trailing blank. A failed
// value fills the field with asterisks. The text is NUL-terminated and cut to
// fit out, which should hold max(width, kRenderedMax) + 1 characters. Returns
// the number of characters written, NUL excluded.
int format_real(const ExtReal& x, uint8_t code, int width, std::span<char> out);
// The same for the top of the number stack, which it pops.
int format_value(uint8_t code, int width, std::span<char> out);

// The renderers; each returns false when the value cannot be shown, which the
// field shows as asterisks. They expect an ordinary number, not ERR or NA.
bool format_fixed(const ExtReal& x, int decimals, RenderedText& out);
bool format_scientific(const ExtReal& x, int decimals, RenderedText& out);
bool format_currency(const ExtReal& x, int decimals, RenderedText& out);
bool format_comma(const ExtReal& x, int decimals, RenderedText& out);
bool format_percent(const ExtReal& x, int decimals, RenderedText& out);
bool format_general(const ExtReal& x, int width, RenderedText& out);
bool format_bar(const ExtReal& x, RenderedText& out);
bool format_date1(const ExtReal& x, RenderedText& out);   // 15-Mar-85
bool format_date2(const ExtReal& x, RenderedText& out);   // 15-Mar
bool format_date3(const ExtReal& x, RenderedText& out);   // Mar-85

}  // namespace clc
