// mul and div against references computed here from the word-wise
// definitions with 128-bit integers, over many operands: the truncation of
// the ten partial products and the corrected quotient words must be exact.
#include <gtest/gtest.h>

#include <random>

#include "number/extreal.h"

namespace clc {
namespace {

using u128 = unsigned __int128;

uint64_t word(uint64_t m, int i) { return (m >> (48 - 16 * i)) & 0xFFFF; }

ExtReal normalised(uint64_t m, uint16_t exponent, uint8_t tag) {
    if (m == 0) return kZero;
    while (!(m >> 63)) {
        m <<= 1;
        --exponent;
    }
    if (exponent >= 0x7FF) return kErr;
    return ExtReal{m, exponent, tag};
}

ExtReal reference_mul(const ExtReal& a, const ExtReal& b) {
    u128 sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; i + j <= 3; ++j)
            sum += u128(word(a.mantissa, i) * word(b.mantissa, j)) << (16 * (6 - i - j));
    return normalised(uint64_t(sum >> 64), uint16_t(a.exponent + b.exponent + 1 - 0x3FF), a.tag ^ b.tag);
}

// Exact quotient words make the quotient floor(A * 2^64 / B).
ExtReal reference_div(const ExtReal& a, const ExtReal& b) {
    if (b.mantissa == 0) return kErr;
    if (a.mantissa == 0) return kZero;
    uint64_t dividend = a.mantissa;
    uint16_t exponent = uint16_t(a.exponent - (b.exponent - 0x3FF) - 1);
    if (word(b.mantissa, 0) <= word(dividend, 0)) {
        dividend >>= 1;
        ++exponent;
    }
    u128 q = (u128(dividend) << 64) / b.mantissa;
    EXPECT_EQ(uint64_t(q >> 64), 0u);
    return normalised(uint64_t(q), exponent, a.tag ^ b.tag);
}

// Mantissas built from words that stress the carries and the estimates.
struct OperandMaker {
    std::mt19937_64 rng{20240611};
    uint64_t edge_word() {
        static constexpr uint64_t kWords[] = {0, 1, 0x7FFF, 0x8000, 0x8001, 0xFFFE, 0xFFFF};
        return rng() % 3 == 0 ? rng() & 0xFFFF : kWords[rng() % std::size(kWords)];
    }
    uint64_t mantissa() {
        if (rng() % 2) return rng() | kLeadingBit;
        uint64_t m = 0;
        for (int i = 0; i < 4; ++i) m = (m << 16) | edge_word();
        return m | kLeadingBit;
    }
    ExtReal operand(bool wide_exponents) {
        uint16_t e = wide_exponents ? uint16_t(rng() % 0x7FF) : uint16_t(0x3F0 + rng() % 32);
        return ExtReal{mantissa(), e, rng() % 2 ? kTagNegative : kTagPositive};
    }
};

TEST(MulDivReference, RandomOperands) {
    OperandMaker make;
    for (int i = 0; i < 200000; ++i) {
        bool wide = i % 4 == 0;  // now and then overflow and underflow too
        ExtReal a = make.operand(wide), b = make.operand(wide);
        ASSERT_EQ(mul(a, b), reference_mul(a, b)) << std::hex << a.mantissa << " * " << b.mantissa;
        ASSERT_EQ(div(a, b), reference_div(a, b)) << std::hex << a.mantissa << " / " << b.mantissa;
    }
}

// Equal leading words take the shift, and remainders whose first word equals
// the divisor's take the 0xFFFF estimate; low divisor words far above the
// dividend's force the corrections.
TEST(MulDivReference, DivisionEstimatePaths) {
    OperandMaker make;
    for (int i = 0; i < 100000; ++i) {
        uint64_t top = (make.rng() & 0x7FFF) | 0x8000;
        uint64_t a = (top << 48) | (make.rng() & 0xFFFFFFFFFFFF);
        uint64_t b = (top << 48) | (i % 2 ? 0xFFFFFFFFFFFF : make.rng() & 0xFFFFFFFFFFFF);
        if (i % 3 == 0) b = (top << 48) | 0xFFFF00000000 | (make.rng() & 0xFFFF);
        ExtReal x{a, 0x400, kTagPositive}, y{b, 0x3FF, kTagPositive};
        ASSERT_EQ(div(x, y), reference_div(x, y)) << std::hex << a << " / " << b;
        ASSERT_EQ(div(y, x), reference_div(y, x)) << std::hex << b << " / " << a;
    }
}

TEST(MulDivReference, ExtremeMantissas) {
    const uint64_t ms[] = {kLeadingBit, kLeadingBit | 1, ~uint64_t{0}, 0xFFFF000000000000, 0x800000000000FFFF,
                           0xAAAAAAAAAAAAAAAA, 0xFFFFFFFF00000000, 0x80000000FFFFFFFF};
    for (uint64_t ma : ms) {
        for (uint64_t mb : ms) {
            ExtReal a{ma, 0x3FF, 0}, b{mb, 0x3FF, kTagNegative};
            EXPECT_EQ(mul(a, b), reference_mul(a, b)) << std::hex << ma << " * " << mb;
            EXPECT_EQ(div(a, b), reference_div(a, b)) << std::hex << ma << " / " << mb;
        }
    }
}

// Truncation is visible: all ones squared drops the low columns' carries.
TEST(MulDivReference, TruncatedProductIsBelowTheTrueOne) {
    ExtReal ones{~uint64_t{0}, 0x3FF, 0};
    ExtReal p = mul(ones, ones);
    // The full product's upper half is ...FFFE; the dropped columns' carries
    // are missing three more.
    EXPECT_EQ(p.mantissa, 0xFFFFFFFFFFFFFFFB);
    EXPECT_EQ(p.exponent, 0x400);
}

}  // namespace
}  // namespace clc
