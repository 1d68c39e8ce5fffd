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
    uint64_t m = (((bits & 0xFFFFFFFFFFFFF) | (uint64_t{1} << 52)) << 11);
    return ExtReal{m, field, negative ? kTagNegative : kTagPositive};
}
constexpr ExtReal from_double(double d) { return from_stored(std::bit_cast<uint64_t>(d)); }

// Writing: round to 53 bits (2^10 added, half-way away from zero), no range
// check. Specials write their patterns; a range item writes ERR.
uint64_t to_stored(ExtReal x);
inline double to_double(ExtReal x) { return std::bit_cast<double>(to_stored(x)); }

// --- Primitive steps ---------------------------------------------------------
// Shift left until bit 63 is set; zero becomes tag 0 exponent 0; an exponent
// of 0x7FF or more (16-bit unsigned, so underflow wraps there too) becomes ERR.
void normalise(ExtReal& x);
// 2^11 added to the mantissa before truncating to an integer.
void nudge(ExtReal& x);
// 2^10 added to the mantissa, the rounding step of the stored form.
void round_to_53_bits(ExtReal& x);

// --- Arithmetic ---------------------------------------------------------------
ExtReal negate(ExtReal x);
ExtReal absolute(ExtReal x);
ExtReal halve(ExtReal x);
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
ExtReal from_int(int16_t n);
ExtReal from_long(int32_t n);
// Toward zero after the nudge; empty for a magnitude of 65536 (2^32) or more,
// for specials and for range items. The 16-bit result is two's complement, so
// magnitudes 32768..65535 come back negative (or, read unsigned, as they are).
std::optional<int16_t> trunc_to_int(ExtReal x);
std::optional<int32_t> trunc_to_long(ExtReal x);
// An exact integer of magnitude at most 32767, without the nudge.
std::optional<int16_t> exact_int(ExtReal x);

}  // namespace clc
