/*
 * Builds the short bracketed tag for a format byte, such as "(F2) " for type 0 with 2 decimals;
 * the default format returns before anything is put in.
 */
#include "number/format_code.h"

namespace clc {
namespace {

// Types 0 .. 6 by type, then type 7 by the low three bits (+, G, D, D, D, T).
constexpr std::string_view kIndicatorLetters = "FSCP,???+GDDDT??";
// Index 7 is a filler, so the letters of type 7 begin at 8.
constexpr int kSpecialLetters = 8;

}  // namespace

FormatIndicator format_indicator(uint8_t format_byte) {
    FormatIndicator out;
    const uint8_t code = format_code(format_byte);
    if (code == kFormatDefault) return out;
    auto put = [&out](char c) { out.chars[out.length++] = c; };
    auto put_number = [&put](int n) {   // 0 .. 15
        if (n >= 10) put('1');
        put(char('0' + n % 10));
    };

    put('(');
    const FormatType type = format_type(code);
    if (type != FormatType::Special) {
        put(kIndicatorLetters[int(type)]);
        put_number(format_decimals(code));
    } else {
        const char letter = kIndicatorLetters[kSpecialLetters + (code & 7)];
        put(letter);
        // Three codes share the letter D, so their distance from the General code tells them
        // apart.
        if (letter == 'D') put_number(code - kFormatGeneral);
    }
    put(')');
    put(' ');
    return out;
}

}  // namespace clc
