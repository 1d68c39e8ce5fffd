#include "number/extreal.h"

#include <bit>
#include <cstddef>

namespace clc {
namespace {

using u128 = unsigned __int128;

constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;
constexpr uint16_t kIntExponent = 0x40E;   // a 16-bit integer in the top word
constexpr uint16_t kLongExponent = 0x41E;  // a 32-bit integer in the top two words
constexpr uint16_t kLowestExactInt = 0x3FF;
constexpr uint16_t kHighestExactInt = 0x40D;  // magnitude below 32768

// Results are assembled as two words so that the compiler keeps them in
// registers instead of writing the fields one by one to memory.
struct Words {
    uint64_t mantissa;
    uint64_t head;  // exponent, then tag, then zeros
};
static_assert(sizeof(Words) == sizeof(ExtReal) && offsetof(ExtReal, exponent) == 8 && offsetof(ExtReal, tag) == 10);
static_assert(std::endian::native == std::endian::little);

[[gnu::always_inline]] inline ExtReal make_real(uint64_t mantissa, uint16_t exponent, uint8_t tag) {
    return std::bit_cast<ExtReal>(Words{mantissa, exponent | uint64_t(tag) << 16});
}

// Most results already have bit 63 set; the count of leading zeros is
// taken only when they do not.
[[gnu::always_inline]] inline ExtReal normalised(uint64_t m, uint16_t exponent, uint8_t tag) {
    if (!(m & kLeadingBit)) [[unlikely]] {
        if (m == 0) return kZero;
        int shift = std::countl_zero(m);
        m <<= shift;
        exponent = uint16_t(exponent - shift);
    }
    if (exponent >= kSpecialExponent) [[unlikely]]
        return kErr;
    return make_real(m, exponent, tag);
}

// Adds to the mantissa; a carry out of bit 63 shifts it back in from the top.
void add_to_mantissa(ExtReal& x, uint64_t amount) {
    uint64_t m = x.mantissa + amount;
    if (m < amount) {
        m = (m >> 1) | kLeadingBit;
        ++x.exponent;
    }
    x.mantissa = m;
}

// The integer part of a magnitude of at most 64 integer bits; e >= 0x3FF.
uint64_t integer_part(ExtReal x) { return x.mantissa >> (63 - (x.exponent - kExponentBias)); }

ExtReal plain_special(ExtReal x) { return is_na(x) ? kNa : kErr; }

}  // namespace

void normalise(ExtReal& x) { x = normalised(x.mantissa, x.exponent, x.tag); }

void nudge(ExtReal& x) { add_to_mantissa(x, uint64_t{1} << 11); }
void round_to_53_bits(ExtReal& x) { add_to_mantissa(x, uint64_t{1} << 10); }

uint64_t to_stored(ExtReal x) {
    if (is_range_item(x)) return kStoredErr;
    if (is_special(x)) return is_na(x) ? kStoredNa : kStoredErr;
    if (x.mantissa == 0) return 0;
    round_to_53_bits(x);
    // Rounding the largest magnitudes up would otherwise write the ERR or NA
    // pattern by accident of the sign; an overflow is always ERR.
    if (x.exponent >= kSpecialExponent) return kStoredErr;
    uint64_t sign = x.tag != kTagPositive ? uint64_t{1} << 63 : 0;
    return sign | (uint64_t(x.exponent & 0x7FF) << 52) | ((x.mantissa >> 11) & kFractionMask);
}

ExtReal negate(ExtReal x) {
    if (is_special(x) || is_range_item(x) || x.mantissa == 0) return x;
    return make_real(x.mantissa, x.exponent, x.tag == kTagNegative ? kTagPositive : kTagNegative);
}

ExtReal absolute(ExtReal x) {
    if (is_special(x) || is_range_item(x)) return x;
    return make_real(x.mantissa, x.exponent, kTagPositive);
}

ExtReal halve(ExtReal x) {
    if (is_special(x) || is_range_item(x)) return x;
    return normalised(x.mantissa, uint16_t(x.exponent - 1), x.tag);
}

ExtReal add(ExtReal a, ExtReal b) {
    if (is_special(a)) return plain_special(a);
    if (is_special(b)) return plain_special(b);
    uint64_t ma = a.mantissa;
    uint64_t mb = b.mantissa;
    uint16_t e;
    // No guard bits: what is shifted out of the smaller operand is lost.
    if (a.exponent >= b.exponent) {
        unsigned d = a.exponent - b.exponent;
        mb = d >= 64 ? 0 : mb >> d;
        e = a.exponent;
    } else {
        unsigned d = b.exponent - a.exponent;
        ma = d >= 64 ? 0 : ma >> d;
        e = b.exponent;
    }
    if (a.tag == b.tag) {
        uint64_t m = ma + mb;
        if (m >= ma) return normalised(m, e, a.tag);
        return normalised((m >> 1) | kLeadingBit, uint16_t(e + 1), a.tag);
    }
    if (ma >= mb) return normalised(ma - mb, e, a.tag);
    return normalised(mb - ma, e, b.tag);
}

ExtReal sub(ExtReal a, ExtReal b) { return add(a, negate(b)); }

// The product keeps only the ten partial products a_i * b_j with i + j <= 3
// (16-bit words, 0 most significant) and takes the upper 64 bits of their
// sum. With A1:A0 and B1:B0 the 32-bit halves, those ten are all of A1*B1,
// A1*B0 and A0*B1 except a1*b3 and a3*b1; none of A0*B0.
ExtReal mul(ExtReal a, ExtReal b) {
    if (is_special(a)) return plain_special(a);
    if (is_special(b)) return plain_special(b);
    uint64_t a_hi = a.mantissa >> 32, a_lo = a.mantissa & 0xFFFFFFFF;
    uint64_t b_hi = b.mantissa >> 32, b_lo = b.mantissa & 0xFFFFFFFF;
    uint64_t a1 = a_hi & 0xFFFF, a3 = a_lo & 0xFFFF;
    uint64_t b1 = b_hi & 0xFFFF, b3 = b_lo & 0xFFFF;
    u128 middle = u128(a_hi * b_lo) + a_lo * b_hi - (a1 * b3 + a3 * b1);
    return normalised(a_hi * b_hi + uint64_t(middle >> 32), uint16_t(a.exponent + b.exponent + 1 - kExponentBias),
                      uint8_t(a.tag ^ b.tag));
}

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
    if (b0 <= (remainder >> 48)) {
        remainder >>= 1;
        ++exponent;
    }
    uint64_t quotient = 0;
    for (int word = 0; word < 4; ++word) {
        uint32_t r01 = uint32_t(remainder >> 32);
        uint32_t q = (r01 >> 16) >= b0 ? 0xFFFF : r01 / b0;
        u128 d = (u128(remainder) << 16) - u128(q) * divisor;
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

ExtReal from_int(int16_t n) {
    uint16_t magnitude = n < 0 ? uint16_t(0u - uint16_t(n)) : uint16_t(n);
    return normalised(uint64_t(magnitude) << 48, kIntExponent, n < 0 ? kTagNegative : kTagPositive);
}

ExtReal from_long(int32_t n) {
    uint32_t magnitude = n < 0 ? 0u - uint32_t(n) : uint32_t(n);
    return normalised(uint64_t(magnitude) << 32, kLongExponent, n < 0 ? kTagNegative : kTagPositive);
}

std::optional<int16_t> trunc_to_int(ExtReal x) {
    if (is_range_item(x)) return std::nullopt;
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
    if ((x.mantissa << integer_bits) != 0) return std::nullopt;
    int16_t magnitude = int16_t(integer_part(x));
    return x.tag == kTagNegative ? int16_t(-magnitude) : magnitude;
}

}  // namespace clc
