/*
 * Converts typed text to a whole number, refusing it entirely if anything follows the digits.
 */
#include "menus/prompt_input.h"

namespace clc {
namespace {

constexpr int32_t kLargestDigits = 0xFFFF;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int32_t> read_whole_number(const char* text) {
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (!is_digit(*text)) return std::nullopt;
    int32_t value = 0;
    for (; is_digit(*text); ++text) {
        value = value * 10 + (*text - '0');
        // Checked after each digit, so value never exceeds 655359 and cannot overflow; 65535
        // passes, 65536 does not.
        if (value > kLargestDigits) return std::nullopt;
    }
    if (*text != '\0') return std::nullopt;
    return negative ? -value : value;
}

}  // namespace clc
