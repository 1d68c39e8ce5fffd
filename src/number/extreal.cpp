/*
 * Does the out-of-line arithmetic, comparison and integer conversion of the internal real, on
 * values alone with no shared state. Halving and the four operations deal with specials first,
 * then treat mantissa and exponent as integers and finish computed results in normalised, which
 * turns an out-of-range exponent into ERR.
 */
#include "number/extreal.h"

#include <bit>
#include <cstddef>

namespace clc {
namespace {

using namespace real_steps;
using u128 = unsigned __int128;

constexpr uint16_t kLowestExactInt = 0x3FF;
constexpr uint16_t kHighestExactInt = 0x40D;  // magnitude below 32768

// The integer part of a magnitude of at most 64 integer bits; e >= 0x3FF.
uint64_t integer_part(ExtReal x) { return x.mantissa >> (63 - (x.exponent - kExponentBias)); }

}  // namespace

ExtReal absolute(ExtReal x) {
    // Clearing the tag of NA would turn it into ERR, so specials leave early.
    if (is_special(x) || is_range_item(x)) return x;
    return make_real(x.mantissa, x.exponent, kTagPositive);
}

ExtReal halve(ExtReal x) {
    if (is_special(x) || is_range_item(x)) return x;
    // Zero stays zero, because normalised tests the mantissa before the exponent, which has
    // wrapped to 0xFFFF here.
    return normalised(x.mantissa, uint16_t(x.exponent - 1), x.tag);
}

ExtReal add(ExtReal a, ExtReal b) { return sum(a, b); }
ExtReal sub(ExtReal a, ExtReal b) { return difference(a, b); }
ExtReal mul(ExtReal a, ExtReal b) { return product(a, b); }

// Long division in base 2^16: each quotient word is estimated from the two
// leading remainder words and the leading divisor word, then corrected
// downward while the five-word difference has a non-zero first word.
ExtReal div(ExtReal a, ExtReal b) {
    if (is_special(a)) return plain_special(a);
    if (is_special(b)) return plain_special(b);
    if (b.mantissa == 0) return kErr;
    if (a.mantissa == 0) return kZero;
    uint16_t exponent = uint16_t(a.exponent - (b.exponent - kExponentBias) - 1);
    const uint64_t divisor = b.mantissa;
    const uint32_t b0 = uint32_t(divisor >> 48);
    uint64_t remainder = a.mantissa;
    // Keeps the remainder below the divisor, so that each quotient word fits 16 bits. For 1 / 1
    // both leading words are 0x8000: the remainder is halved and the exponent goes from 0x3FE to
    // 0x3FF.
    if (b0 <= (remainder >> 48)) {
        remainder >>= 1;
        ++exponent;
    }
    uint64_t quotient = 0;
    for (int word = 0; word < 4; ++word) {
        uint32_t r01 = uint32_t(remainder >> 32);
        uint32_t q = (r01 >> 16) >= b0 ? 0xFFFF : r01 / b0;
        u128 d = (u128(remainder) << 16) - u128(q) * divisor;
        // The estimate ignores the divisor's lower words, so it can be too large but not too
        // small. An excess makes d wrap below zero, which leaves this word non-zero until enough
        // divisors are added back.
        while (uint16_t(d >> 64) != 0) {
            --q;
            d += divisor;
        }
        remainder = uint64_t(d);
        quotient = (quotient << 16) | q;
    }
    return normalised(quotient, exponent, uint8_t(a.tag ^ b.tag));
}

int compare(ExtReal a, ExtReal b) {
    // As signed bytes the tags put negatives (-1) below other numbers (0), and range items (2) on
    // top.
    if (a.tag != b.tag) return int8_t(a.tag) > int8_t(b.tag) ? 1 : -1;
    int order = 0;
    if (a.exponent != b.exponent)
        order = a.exponent > b.exponent ? 1 : -1;
    else if (a.mantissa != b.mantissa)
        order = a.mantissa > b.mantissa ? 1 : -1;
    return a.tag == kTagNegative ? -order : order;
}

int sign(ExtReal x) {
    if (x.tag == kTagNegative) return -1;
    return x.mantissa == 0 ? 0 : 1;
}

ExtReal max2(ExtReal a, ExtReal b) {
    if (is_special(a)) return plain_special(a);
    if (is_special(b)) return plain_special(b);
    return compare(a, b) >= 0 ? a : b;
}

ExtReal min2(ExtReal a, ExtReal b) {
    if (is_special(a)) return plain_special(a);
    if (is_special(b)) return plain_special(b);
    return compare(a, b) < 0 ? a : b;
}

std::optional<int16_t> trunc_to_int(ExtReal x) {
    if (is_range_item(x)) return std::nullopt;
    // A value a hair under an integer reaches it: mantissa 0xFFFFFFFFFFFFFFFF at exponent 0x400,
    // just below 4, carries to exponent 0x401 and gives 4.
    nudge(x);
    if (x.exponent < kExponentBias) return 0;
    if (x.exponent > kIntExponent) return std::nullopt;
    uint16_t magnitude = uint16_t(integer_part(x));
    return int16_t(x.tag == kTagNegative ? uint16_t(0u - magnitude) : magnitude);
}

std::optional<int32_t> trunc_to_long(ExtReal x) {
    if (is_range_item(x)) return std::nullopt;
    nudge(x);
    if (x.exponent < kExponentBias) return 0;
    if (x.exponent > kLongExponent) return std::nullopt;
    uint32_t magnitude = uint32_t(integer_part(x));
    return int32_t(x.tag == kTagNegative ? 0u - magnitude : magnitude);
}

std::optional<int16_t> exact_int(ExtReal x) {
    // A special's mantissa is zero too, but it is no integer.
    if (is_range_item(x) || is_special(x)) return std::nullopt;
    if (x.mantissa == 0) return 0;
    if (x.exponent < kLowestExactInt || x.exponent > kHighestExactInt) return std::nullopt;
    unsigned integer_bits = x.exponent - kExponentBias + 1;
    // Only fraction bits survive this shift. For 2.5 the mantissa 0xA000000000000000 moves up 2
    // bits and leaves 0x8000000000000000, so the result is empty.
    if ((x.mantissa << integer_bits) != 0) return std::nullopt;
    int16_t magnitude = int16_t(integer_part(x));
    return x.tag == kTagNegative ? int16_t(-magnitude) : magnitude;
}

}  // namespace clc
