// The internal real and its arithmetic, as pure operations on values.
//
// ExtReal, conceptually 11 bytes:
//   tag       8 bits   0x00 zero or positive, 0xFF negative, 0x02 range item
//   exponent 16 bits   unsigned, biased by 0x3FF like binary64
//   mantissa 64 bits   explicit leading bit; value = M / 2^63 * 2^(exponent - 0x3FF)
// The mantissa is held as one 64-bit integer; "word 0" is its most
// significant 16 bits. Exponent 0x7FF marks a special: ERR with tag 0x00, NA
// with tag 0xFF. There is no negative zero.
//
// All arithmetic truncates toward zero in magnitude; rounding happens only
// when a value goes to the stored 8-byte form. Every binary operation passes
// specials on, the left operand's first. No floating-point hardware is used:
// doubles are only a container for binary64 bit patterns.
#pragma once
#include <bit>
#include <cstdint>
#include <optional>

namespace clc {

inline constexpr uint8_t kTagPositive = 0x00;
inline constexpr uint8_t kTagNegative = 0xFF;
inline constexpr uint8_t kTagRange = 0x02;

inline constexpr uint16_t kExponentBias = 0x3FF;
inline constexpr uint16_t kSpecialExponent = 0x7FF;  // also the first out-of-range exponent
inline constexpr uint64_t kLeadingBit = uint64_t{1} << 63;

struct ExtReal {
    uint64_t mantissa = 0;
    uint16_t exponent = 0;
    uint8_t tag = kTagPositive;
    // Always zero. Without padding the entry is copied as two whole words;
    // piecewise copies of 11 bytes defeat store-to-load forwarding.
    uint8_t unused8 = 0;
    uint32_t unused32 = 0;
    friend constexpr bool operator==(const ExtReal&, const ExtReal&) = default;
};

// Stored (binary64) bit patterns of the specials.
inline constexpr uint64_t kStoredErr = 0x7FF0000000000000;
inline constexpr uint64_t kStoredNa = 0xFFF0000000000000;

inline constexpr ExtReal kZero{0, 0, kTagPositive};
inline constexpr ExtReal kOne{0x8000000000000000, 0x3FF, kTagPositive};
inline constexpr ExtReal kHalf{0x8000000000000000, 0x3FE, kTagPositive};
inline constexpr ExtReal kTen{0xA000000000000000, 0x402, kTagPositive};
inline constexpr ExtReal kHundred{0xC800000000000000, 0x405, kTagPositive};
inline constexpr ExtReal kTenth{0xCCCCCCCCCCCCCCCD, 0x3FB, kTagPositive};
inline constexpr ExtReal kPi{0xC90FDAA22168C235, 0x400, kTagPositive};
inline constexpr ExtReal kHuge{0xFFFFFFFFFFFFFFFF, 0x7FD, kTagPositive};
inline constexpr ExtReal kNegHuge{0xFFFFFFFFFFFFFFFF, 0x7FD, kTagNegative};
inline constexpr ExtReal kErr{0, kSpecialExponent, kTagPositive};
inline constexpr ExtReal kNa{0, kSpecialExponent, kTagNegative};

// --- Tests -----------------------------------------------------------------
constexpr bool is_range_item(const ExtReal& x) { return x.tag == kTagRange; }
constexpr bool is_special(const ExtReal& x) { return x.exponent == kSpecialExponent && x.tag != kTagRange; }
constexpr bool is_err(const ExtReal& x) { return x.tag == kTagPositive && x.exponent == kSpecialExponent; }
constexpr bool is_na(const ExtReal& x) { return x.tag == kTagNegative && x.exponent == kSpecialExponent; }
constexpr bool is_zero(const ExtReal& x) { return x.mantissa == 0; }
constexpr bool is_negative(const ExtReal& x) { return x.tag == kTagNegative; }

// 16-bit mantissa word i, 0 the most significant.
constexpr uint16_t mantissa_word(const ExtReal& x, int i) { return uint16_t(x.mantissa >> (48 - 16 * i)); }

// --- The stored form ---------------------------------------------------------
// Reading: the exponent field is kept; field 0 reads as zero (no subnormals);
// field 0x7FF reads as ERR (sign clear) or NA (sign set), whatever the fraction.
constexpr ExtReal from_stored(uint64_t bits) {
    uint16_t field = uint16_t((bits >> 52) & 0x7FF);
    bool negative = (bits >> 63) != 0;
    if (field == 0) return kZero;
    if (field == kSpecialExponent) return negative ? kNa : kErr;
    // The fraction shifted up under the leading bit; of the sign and field
    // only the field's low bit is left, on bit 63, which is set anyway.
    return ExtReal{(bits << 11) | kLeadingBit, field, negative ? kTagNegative : kTagPositive};
}
constexpr ExtReal from_double(double d) { return from_stored(std::bit_cast<uint64_t>(d)); }

// --- Primitive steps ---------------------------------------------------------
// Every evaluation goes through the stored form, the integers and negation,
// so they are inline, built from these.
namespace real_steps {

// Built field by field: the compiler then knows the unused bytes are zero
// and keeps the three fields apart in registers. Entries of the number stack
// are still read and written as two whole words (number_stack.h).
[[gnu::always_inline]] inline ExtReal make_real(uint64_t mantissa, uint16_t exponent, uint8_t tag) {
    return ExtReal{mantissa, exponent, tag};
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
inline void add_to_mantissa(ExtReal& x, uint64_t amount) {
    uint64_t m = x.mantissa + amount;
    if (m < amount) {
        m = (m >> 1) | kLeadingBit;
        ++x.exponent;
    }
    x.mantissa = m;
}

inline ExtReal plain_special(ExtReal x) { return is_na(x) ? kNa : kErr; }

inline constexpr uint16_t kIntExponent = 0x40E;   // a 16-bit integer in the top word
inline constexpr uint16_t kLongExponent = 0x41E;  // a 32-bit integer in the top two words

}  // namespace real_steps

// Shift left until bit 63 is set; zero becomes tag 0 exponent 0; an exponent
// of 0x7FF or more (16-bit unsigned, so underflow wraps there too) becomes ERR.
inline void normalise(ExtReal& x) { x = real_steps::normalised(x.mantissa, x.exponent, x.tag); }
// 2^11 added to the mantissa before truncating to an integer.
inline void nudge(ExtReal& x) { real_steps::add_to_mantissa(x, uint64_t{1} << 11); }
// 2^10 added to the mantissa, the rounding step of the stored form.
inline void round_to_53_bits(ExtReal& x) { real_steps::add_to_mantissa(x, uint64_t{1} << 10); }

// Writing: round to 53 bits (2^10 added, half-way away from zero), no range
// check. Specials write their patterns; a range item writes ERR.
inline uint64_t to_stored(ExtReal x) {
    if (is_range_item(x)) return kStoredErr;
    if (x.mantissa == 0 && !is_special(x)) return 0;
    // The rounding's carry out of the mantissa goes to the exponent as a
    // plain add: the mantissa it leaves is below 2^10, so its fraction is 0,
    // as the shifted-in leading bit would give.
    const uint64_t rounded = x.mantissa + (uint64_t{1} << 10);
    const unsigned exponent = x.exponent + unsigned(rounded < x.mantissa);
    // One test for the specials and for overflow. Rounding the largest
    // magnitudes up would otherwise write the ERR or NA pattern by accident
    // of the sign; an overflow is always ERR.
    if (exponent >= kSpecialExponent) [[unlikely]]
        return is_na(x) ? kStoredNa : kStoredErr;
    // The tags of the two signs differ in their low bit, which becomes the
    // sign bit; a range item's was dealt with above.
    const uint64_t sign = uint64_t{x.tag} << 63;
    return sign | (uint64_t(exponent) << 52) | ((rounded >> 11) & ((uint64_t{1} << 52) - 1));
}
inline double to_double(ExtReal x) { return std::bit_cast<double>(to_stored(x)); }

// --- Arithmetic ---------------------------------------------------------------
inline ExtReal negate(ExtReal x) {
    if (is_special(x) || is_range_item(x) || x.mantissa == 0) return x;
    return real_steps::make_real(x.mantissa, x.exponent, x.tag == kTagNegative ? kTagPositive : kTagNegative);
}

ExtReal absolute(ExtReal x);
ExtReal halve(ExtReal x);

// The sum, difference and product are always inline in the number stack's
// own add, sub and mul, which every formula runs; add, sub and mul below are
// the same out of line. Other callers are better served by those: a result
// returned in two registers is stored as two whole words, where an inline
// result kept in memory is often written field by field.
namespace real_steps {

[[gnu::always_inline]] inline ExtReal sum(ExtReal a, ExtReal b) {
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

[[gnu::always_inline]] inline ExtReal difference(ExtReal a, ExtReal b) { return sum(a, negate(b)); }

// The product keeps only the ten partial products a_i * b_j with i + j <= 3
// (16-bit words, 0 most significant) and takes the upper 64 bits of their
// sum. With A1:A0 and B1:B0 the 32-bit halves, those ten are all of A1*B1,
// A1*B0 and A0*B1 except a1*b3 and a3*b1; none of A0*B0.
[[gnu::always_inline]] inline ExtReal product(ExtReal a, ExtReal b) {
    if (is_special(a)) return plain_special(a);
    if (is_special(b)) return plain_special(b);
    uint64_t a_hi = a.mantissa >> 32, a_lo = a.mantissa & 0xFFFFFFFF;
    uint64_t b_hi = b.mantissa >> 32, b_lo = b.mantissa & 0xFFFFFFFF;
    uint64_t a1 = a_hi & 0xFFFF, a3 = a_lo & 0xFFFF;
    uint64_t b1 = b_hi & 0xFFFF, b3 = b_lo & 0xFFFF;
    unsigned __int128 middle = (unsigned __int128)(a_hi * b_lo) + a_lo * b_hi - (a1 * b3 + a3 * b1);
    return normalised(a_hi * b_hi + uint64_t(middle >> 32), uint16_t(a.exponent + b.exponent + 1 - kExponentBias),
                      uint8_t(a.tag ^ b.tag));
}

}  // namespace real_steps

ExtReal add(ExtReal a, ExtReal b);
ExtReal sub(ExtReal a, ExtReal b);
ExtReal mul(ExtReal a, ExtReal b);
ExtReal div(ExtReal a, ExtReal b);  // division by zero gives ERR

// -1, 0 or +1 for a against b. Callers deal with specials first.
int compare(ExtReal a, ExtReal b);
// -1 for tag 0xFF, 0 for a zero mantissa, else +1.
int sign(ExtReal x);
ExtReal max2(ExtReal a, ExtReal b);  // ties keep a
ExtReal min2(ExtReal a, ExtReal b);  // ties keep b

// --- Integers -----------------------------------------------------------------
// Exact: no rounding can happen for these magnitudes.
// Integer cells and small constants come through from_int on every
// evaluation: it normalises its 16 bits itself, without the checks a wider
// mantissa needs.
inline ExtReal from_int(int16_t n) {
    const uint16_t magnitude = n < 0 ? uint16_t(0u - uint16_t(n)) : uint16_t(n);
    if (magnitude == 0) return kZero;
    // Counted in 64 bits, the shift that normalises it is the count itself.
    const int shift = std::countl_zero(uint64_t{magnitude});
    return real_steps::make_real(uint64_t{magnitude} << shift, uint16_t(real_steps::kIntExponent + 48 - shift),
                                 n < 0 ? kTagNegative : kTagPositive);
}
inline ExtReal from_long(int32_t n) {
    uint32_t magnitude = n < 0 ? 0u - uint32_t(n) : uint32_t(n);
    return real_steps::normalised(uint64_t(magnitude) << 32, real_steps::kLongExponent,
                                  n < 0 ? kTagNegative : kTagPositive);
}
// Toward zero after the nudge; empty for a magnitude of 65536 (2^32) or more,
// for specials and for range items. The 16-bit result is two's complement, so
// magnitudes 32768..65535 come back negative (or, read unsigned, as they are).
std::optional<int16_t> trunc_to_int(ExtReal x);
std::optional<int32_t> trunc_to_long(ExtReal x);
// An exact integer of magnitude at most 32767, without the nudge.
std::optional<int16_t> exact_int(ExtReal x);

}  // namespace clc
