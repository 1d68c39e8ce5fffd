/*
 * Turns typed text into a real on the number stack by collecting all digits as one whole number
 * and counting the decimal places apart. A single power of ten, applied at the end, puts the point
 * back. The stack is emptied before the scan and pushed to only on success.
 */
#include "formula/number_reader.h"

#include <cstdint>

#include "number/math_functions.h"
#include "number/number_stack.h"

namespace clc {
namespace {

constexpr int kMaxExponent = 99;
constexpr uint32_t kMaxExponentDigits = 0xFFFF;  // read as an unsigned 16-bit number
// Beyond this many decimal places the power of ten overflows anyway; the cap
// only keeps the count inside the 16-bit power argument.
constexpr int kMaxPlaces = 9999;

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

const char* read_number(const char* text) {
    const char* p = text;
    while (*p == ' ') ++p;
    if (*p == '$') ++p;
    reset_number_stack();

    bool minus = false;
    if (*p == '+' || *p == '-') minus = *p++ == '-';

    ExtReal value = kZero;
    bool any_digit = false;
    bool point = false;
    int places = 0;
    for (;; ++p) {
        if (is_digit(*p)) {
            value = add(mul(value, kTen), from_int(int16_t(*p - '0')));
            any_digit = true;
            if (point && places < kMaxPlaces) ++places;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any_digit) return nullptr;

    // A percent sign is two more places: "12.5%" is 125 with 1 + 2 places, so 125 / 1000 = 0.125.
    if (*p == '%') {
        ++p;
        places += 2;
    }
    if (*p == 'E' || *p == 'e') {
        ++p;
        bool exponent_minus = false;
        if (*p == '+' || *p == '-') exponent_minus = *p++ == '-';
        uint32_t digits = 0;
        for (; is_digit(*p); ++p) {
            digits = digits * 10 + uint32_t(*p - '0');
            // Tested after each digit, so a long run of digits cannot overflow the 32-bit count.
            if (digits > kMaxExponentDigits) return nullptr;
        }
        int exponent = exponent_minus ? -int(digits) : int(digits);
        if (exponent < -kMaxExponent || exponent > kMaxExponent) return nullptr;
        // Exponent and places share one power: "1.5E3" is 15 times ten to the 3 - 1, or 1500.
        value = mul(value, math_int_power(kTen, int16_t(exponent - places)));
    } else if (places > 0) {
        value = div(value, math_int_power(kTen, int16_t(places)));
    }
    if (minus) value = negate(value);
    push_real(value);
    return p;
}

}  // namespace clc
