#include "number/format_code.h"

namespace clc {
namespace {

// Types 0 .. 6 by type, then type 7 by the low three bits (+, G, D, D, D, T).
constexpr std::string_view kIndicatorLetters = "FSCP,???+GDDDT??";
constexpr int kSpecialLetters = 8;

}  // namespace

FormatIndicator format_indicator(uint8_t format_byte) {
    FormatIndicator out;
    const uint8_t code = format_code(format_byte);
    if (code == kFormatDefault) return out;
    auto put = [&out](char c) { out.chars[out.length++] = c; };

    put('(');
    const FormatType type = format_type(code);
    if (type != FormatType::Special) {
        put(kIndicatorLetters[int(type)]);
        const int decimals = format_decimals(code);
        if (decimals >= 10) put('1');
        put(char('0' + decimals % 10));
    } else {
        const char letter = kIndicatorLetters[kSpecialLetters + (code & 7)];
        put(letter);
        if (letter == 'D') put(char('0' + (code - kFormatGeneral)));
    }
    put(')');
    put(' ');
    return out;
}

}  // namespace clc
