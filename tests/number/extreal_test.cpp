/*
 * Checks a software real number made of a 64-bit mantissa, a biased exponent word and a tag that
 * carries the sign or marks a range. Expected values are mostly exact bit patterns, because the
 * number has two different ways of losing bits: arithmetic cuts what does not fit in 64 bits,
 * while the 64-bit stored form rounds. ERR and NA travel through the operations as values, and
 * overflow, underflow and division by zero come out as ERR. The integer conversions report failure
 * through an empty optional instead.
 */
#include "number/extreal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

namespace clc {
namespace {

ExtReal D(double d) { return from_double(d); }
uint64_t bits(double d) { return std::bit_cast<uint64_t>(d); }
// 2^k as an ExtReal, also outside the binary64 range.
ExtReal power_of_two(int k) { return ExtReal{kLeadingBit, uint16_t(kExponentBias + k), kTagPositive}; }

TEST(StoredForm, Rounding) {
    struct Case {
        const char* what;
        ExtReal value;
        uint64_t stored;
    };
    // The stored form has room for 53 of the 64 mantissa bits, so the low 11 are rounded off and
    // 0x400 is exactly half a unit. A half goes away from zero, unlike the usual round-to-even,
    // which would turn 1 + 2^-53 into 1. In 0xFFFFFFFFFFFFFC00 the half carries through every
    // one-bit and raises the exponent, giving 2. The same carry at exponent 0x7FE leaves the
    // finite range, and at 0xFFFF it would wrap a 16-bit exponent to 0, so both must end as ERR.
    const Case cases[] = {
        {"1 + 2^-53 rounds up", add(kOne, power_of_two(-53)), 0x3FF0000000000001},
        {"1 + 2^-54 rounds to 1", add(kOne, power_of_two(-54)), 0x3FF0000000000000},
        {"half-way below 2 rounds away", ExtReal{0xFFFFFFFFFFFFFC00, 0x3FF, 0}, 0x4000000000000000},
        {"just below half-way stays", ExtReal{0xFFFFFFFFFFFFFBFF, 0x3FF, 0}, 0x3FFFFFFFFFFFFFFF},
        {"negative rounds in magnitude", ExtReal{0x8000000000000400, 0x3FF, kTagNegative}, 0xBFF0000000000001},
        {"huge is 2^1023", kHuge, 0x7FE0000000000000},
        {"zero", kZero, 0},
        {"ERR", kErr, kStoredErr},
        {"NA", kNa, kStoredNa},
        {"ERR with a stray mantissa", ExtReal{0x1234, kSpecialExponent, kTagPositive}, kStoredErr},
        {"rounding past the largest finite", ExtReal{~uint64_t{0}, 0x7FE, 0}, kStoredErr},
        {"the same, negative", ExtReal{~uint64_t{0}, 0x7FE, kTagNegative}, kStoredErr},
        {"an exponent beyond the range", ExtReal{kLeadingBit, 0x900, 0}, kStoredErr},
        {"rounding up at the top of the exponent word", ExtReal{~uint64_t{0}, 0xFFFF, 0}, kStoredErr},
        {"a range item", ExtReal{0x0001000200030004, 0, kTagRange}, kStoredErr},
        {"pi", kPi, bits(3.141592653589793)},
        {"tenth", kTenth, bits(0.1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(to_stored(c.value), c.stored);
    }
}

TEST(StoredForm, Reading) {
    struct Case {
        uint64_t stored;
        ExtReal value;
    };
    // An exponent field of 0 reads as kZero whatever the sign and mantissa. A field of 0x7FF is a
    // special whose sign bit alone decides: clear gives ERR, set gives NA. For -10 the field 0x402
    // means 2^3 and the mantissa 0xA000000000000000 means 1.25, and 1.25 * 8 = 10.
    const Case cases[] = {
        {0x3FF0000000000000, kOne},
        {0xC024000000000000, ExtReal{0xA000000000000000, 0x402, kTagNegative}},  // -10
        {0x3FF0000000000001, ExtReal{0x8000000000000800, 0x3FF, 0}},              // low 11 bits zero
        {0x8000000000000000, kZero},                                              // negative zero
        {0x0000000000000001, kZero},                                              // subnormal
        {0x800FFFFFFFFFFFFF, kZero},
        {0x7FF0000000000000, kErr},
        {0x7FF8000000000000, kErr},  // a NaN pattern
        {0xFFF0000000000000, kNa},
        {0xFFFFFFFFFFFFFFFF, kNa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(from_stored(c.stored), c.value);
    }
}

TEST(StoredForm, NormalNumbersRoundTrip) {
    // The fixed seed repeats the same patterns on every run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 10000; ++i) {
        uint64_t b = rng();
        uint64_t field = (b >> 52) & 0x7FF;
        // Many patterns with these two field values collapse into one zero, ERR or NA, so their
        // original bits cannot come back. The others gain 11 zero bits on reading and therefore
        // lose nothing to rounding on the way back.
        if (field == 0 || field == 0x7FF) continue;
        ASSERT_EQ(to_stored(from_stored(b)), b);
    }
}

TEST(Constants, MatchTheirValues) {
    EXPECT_EQ(to_double(kOne), 1.0);
    EXPECT_EQ(to_double(kHalf), 0.5);
    EXPECT_EQ(to_double(kTen), 10.0);
    EXPECT_EQ(to_double(kHundred), 100.0);
    EXPECT_EQ(to_double(kNegHuge), -0x1p1023);
    EXPECT_EQ(D(10.0), kTen);
    EXPECT_EQ(D(100.0), kHundred);
}

TEST(Normalise, ZeroAndRange) {
    // A zero mantissa must drop both its exponent and its sign, so that there is a single zero to
    // compare with.
    ExtReal negative_zero{0, 0x400, kTagNegative};
    normalise(negative_zero);
    EXPECT_EQ(negative_zero, kZero);

    // The single low bit has to move up 63 places, and the exponent falls by the same amount:
    // 0x43E - 63 = 0x3FF.
    ExtReal shifted{0x0000000000000001, 0x43E, kTagNegative};
    normalise(shifted);
    EXPECT_EQ(shifted, (ExtReal{kLeadingBit, 0x3FF, kTagNegative}));

    ExtReal underflow{0x4000000000000000, 0, kTagPositive};  // exponent wraps below 0
    normalise(underflow);
    EXPECT_EQ(underflow, kErr);

    // The result is plain kErr although the input was negative: a failed number keeps no sign.
    ExtReal overflow{kLeadingBit, 0x7FF, kTagNegative};
    normalise(overflow);
    EXPECT_EQ(overflow, kErr);

    ExtReal smallest{kLeadingBit, 0, kTagPositive};  // exponent 0 is still finite
    normalise(smallest);
    EXPECT_EQ(smallest, (ExtReal{kLeadingBit, 0, kTagPositive}));
}

TEST(Arithmetic, ExactResults) {
    struct Case {
        const char* what;
        ExtReal result;
        ExtReal expected;
    };
    // 1/3 is 1.333... * 2^-2, hence exponent 0x3FD. The bits go on as 1010... past the 64th, so
    // rounding would end the mantissa in AB; ending in AA proves that division truncates.
    const ExtReal third{0xAAAAAAAAAAAAAAAA, 0x3FD, 0};
    // The results are computed while the table is built, and the loop below only compares them. In
    // the 1.5*2^-64 case the subtrahend is three quarters of the last mantissa bit of 1; it is cut
    // to nothing before the subtraction, so no borrow happens and 1 stays. In "tiny + 0" the
    // exponent word 0 belongs to a real number, so an addition must not take it as the mark of
    // zero.
    const Case cases[] = {
        {"1.5 + 1.5 carries", add(D(1.5), D(1.5)), D(3)},
        {"1 - 3 takes b's sign", sub(D(1), D(3)), D(-2)},
        {"-1 + 3", add(D(-1), D(3)), D(2)},
        {"1 - 1 is an unsigned zero", sub(D(1), D(1)), kZero},
        {"-2 + 2", add(D(-2), D(2)), kZero},
        {"1 + 2^-70 is 1", add(kOne, power_of_two(-70)), kOne},
        {"2^-70 + 1 is 1", add(power_of_two(-70), kOne), kOne},
        {"1 - 2^-63 is exact", sub(kOne, power_of_two(-63)), ExtReal{0xFFFFFFFFFFFFFFFE, 0x3FE, 0}},
        {"1 - 1.5*2^-64 truncates to 1", sub(kOne, ExtReal{0xC000000000000000, 0x3FF - 64, 0}), kOne},
        {"x + 0", add(D(-7.25), kZero), D(-7.25)},
        {"0 + x", add(kZero, D(-7.25)), D(-7.25)},
        {"tiny + 0 keeps exponent 0", add(ExtReal{kLeadingBit, 0, 0}, kZero), ExtReal{kLeadingBit, 0, 0}},
        {"largest + largest overflows", add(ExtReal{kLeadingBit, 0x7FE, 0}, ExtReal{kLeadingBit, 0x7FE, 0}), kErr},
        {"1 / 3 truncates", div(kOne, D(3)), third},
        {"-1 / 3", div(D(-1), D(3)), negate(third)},
        {"1 / -3", div(kOne, D(-3)), negate(third)},
        {"-6 / -3", div(D(-6), D(-3)), D(2)},
        {"6 / 3 with equal leading words", div(D(6), D(3)), D(2)},
        {"5 / 0", div(D(5), kZero), kErr},
        {"0 / 0", div(kZero, kZero), kErr},
        {"0 / 5", div(kZero, D(5)), kZero},
        {"0 / -5 is unsigned", div(kZero, D(-5)), kZero},
        {"-3 * 4", mul(D(-3), D(4)), D(-12)},
        {"-3 * -4", mul(D(-3), D(-4)), D(12)},
        {"0 * -4 is unsigned", mul(kZero, D(-4)), kZero},
        {"0 * 1E300", mul(kZero, D(1E300)), kZero},
        {"1E-200 * 1E-200", mul(D(1E-200), D(1E-200)), kErr},
        {"1E200 * 1E200", mul(D(1E200), D(1E200)), kErr},
        {"1E300 / 1E-300", div(D(1E300), D(1E-300)), kErr},
        {"1E-300 / 1E300", div(D(1E-300), D(1E300)), kErr},
        {"negate 0", negate(kZero), kZero},
        {"negate -2", negate(D(-2)), D(2)},
        {"halve 3", halve(D(3)), D(1.5)},
        {"halve 0", halve(kZero), kZero},
        {"halve the smallest", halve(ExtReal{kLeadingBit, 0, 0}), kErr},
        {"absolute -2", absolute(D(-2)), D(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(Arithmetic, SpecialsPropagateLeftFirst) {
    using Op = ExtReal (*)(ExtReal, ExtReal);
    // Extremes follow the same rule as arithmetic: max2 and min2 return a special operand and do
    // not rank it against numbers. Each mixed pair is tried in both orders, since the left one
    // must win.
    const Op ops[] = {add, sub, mul, div, max2, min2};
    for (Op op : ops) {
        EXPECT_EQ(op(kErr, kNa), kErr);
        EXPECT_EQ(op(kNa, kErr), kNa);
        EXPECT_EQ(op(D(2), kNa), kNa);
        EXPECT_EQ(op(kNa, D(2)), kNa);
        EXPECT_EQ(op(kErr, kZero), kErr);
    }
    EXPECT_EQ(div(kNa, kZero), kNa);  // the special wins over division by zero
    for (auto op : {negate, absolute, halve}) {
        EXPECT_EQ(op(kErr), kErr);
        EXPECT_EQ(op(kNa), kNa);
    }
}

TEST(Compare, Order) {
    struct Case {
        double a, b;
        int expected;
    };
    // Between two negative numbers the larger magnitude is the smaller value, so the mantissa and
    // exponent order has to be reversed. The pair 1.5 and 1.25 shares an exponent and is decided
    // by the mantissa alone. Zero is compared with 1E-300 and -1 because its place in the order
    // cannot be read from its exponent.
    const Case cases[] = {
        {1, 2, -1}, {2, 1, 1},     {-1, -2, 1}, {-2, -1, -1}, {0, -1, 1},
        {-1, 0, -1}, {0, 1E-300, -1}, {3, 3, 0},  {-3, -3, 0},  {0, 0, 0},
        {1.5, 1.25, 1}, {-1.5, -1.25, -1}, {1E300, -1E300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(compare(D(c.a), D(c.b)), c.expected);
    }
    EXPECT_EQ(compare(kHuge, D(1E300)), 1);
    EXPECT_EQ(compare(kNegHuge, D(-1E300)), -1);
}

TEST(Compare, SignAndExtremes) {
    EXPECT_EQ(sign(D(-0.5)), -1);
    EXPECT_EQ(sign(kZero), 0);
    EXPECT_EQ(sign(D(1E-300)), 1);
    EXPECT_EQ(max2(D(-3), D(2)), D(2));
    EXPECT_EQ(min2(D(-3), D(2)), D(-3));
    EXPECT_EQ(max2(kNegHuge, D(-1E307)), D(-1E307));
    EXPECT_EQ(min2(kHuge, D(1E307)), D(1E307));
    // kHuge is therefore not an upper bound: ordinary numbers between 2^1023 and the largest
    // finite value compare above it.
    EXPECT_EQ(min2(kHuge, D(1E308)), kHuge);  // huge is about 8.988e307
}

TEST(Integers, ExactConversions) {
    struct Case {
        int32_t n;
        ExtReal expected;
    };
    // The mantissa is the magnitude shifted up to the top bit. 32767 has 15 one-bits, which gives
    // 0xFFFE in the top word, and its highest bit is 2^14, which gives 0x3FF + 14 = 0x40D.
    const Case ints[] = {
        {0, kZero},
        {1, kOne},
        {-1, ExtReal{kLeadingBit, 0x3FF, kTagNegative}},
        {10, kTen},
        {32767, ExtReal{0xFFFE000000000000, 0x40D, 0}},
        {-32768, ExtReal{kLeadingBit, 0x40E, kTagNegative}},
    };
    for (const Case& c : ints) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(from_int(int16_t(c.n)), c.expected);
        EXPECT_EQ(from_long(c.n), c.expected);
    }
    // The magnitude 2^31 does not fit in int32_t, so the conversion cannot simply negate the
    // signed value.
    EXPECT_EQ(from_long(INT32_MIN), (ExtReal{kLeadingBit, 0x41E, kTagNegative}));
    EXPECT_EQ(from_long(INT32_MAX), (ExtReal{0xFFFFFFFE00000000, 0x41D, 0}));
}

// The 16-bit conversion normalises on its own; every value must come out as
// the 32-bit one does.
TEST(Integers, SixteenBitConversionAgreesWithTheLongOne) {
    for (int32_t n = INT16_MIN; n <= INT16_MAX; ++n)
        ASSERT_EQ(from_int(int16_t(n)), from_long(n)) << n;
}

TEST(Integers, TruncToInt) {
    struct Case {
        ExtReal value;
        std::optional<int16_t> expected;
    };
    // Truncation goes towards zero after a nudge that lifts a number one binary64 unit below an
    // integer. Near 3 a unit is 2^-51, so 3 - 2^-51 gives 3 and 3 - 2^-50 gives 2. The limit
    // applies to the magnitude: anything below 65536 passes and keeps its low 16 bits, so 40000
    // comes back as -25536. A result alone does not prove that the value was within the int16_t
    // range.
    const Case cases[] = {
        {D(2.9999999999999996), 3},  // the nudge
        {D(-2.9999999999999996), -3},
        {D(2.999999999999999), 2},   // two units below: no nudge to 3
        {D(-2.5), -2},
        {D(0.9), 0},
        {D(-0.9), 0},
        {kZero, 0},
        {D(65535.9), int16_t(-1)},   // 65535 in 16 bits
        {D(40000), int16_t(40000 - 65536)},
        {D(-32768), -32768},
        {D(65536), std::nullopt},
        {D(-65536), std::nullopt},
        {D(1E300), std::nullopt},
        {kErr, std::nullopt},
        {kNa, std::nullopt},
        {ExtReal{0x0001000200030004, 0, kTagRange}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(to_double(c.value));
        EXPECT_EQ(trunc_to_int(c.value), c.expected);
    }
}

TEST(Integers, TruncToLong) {
    struct Case {
        ExtReal value;
        std::optional<int32_t> expected;
    };
    // The nudge grows with the number. Near 73051 one unit is 2^-36, about 1.5e-11, so
    // 73050.99999999999 is lifted, while 73050.9999999999 lies about seven units below and is cut.
    // As in the 16-bit version, the bound is on the magnitude, here 2^32.
    const Case cases[] = {
        {D(73050.99999999999), 73051},  // one unit below: the nudge reaches
        {D(73050.9999999999), 73050},
        {D(-2147483648.0), INT32_MIN},
        {D(4294967295.0), -1},  // 2^32 - 1 in 32 bits
        {D(4294967296.0), std::nullopt},
        {D(1.9999999999999998), 2},
        {D(0.5), 0},
        {kNa, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(to_double(c.value));
        EXPECT_EQ(trunc_to_long(c.value), c.expected);
    }
}

TEST(Integers, ExactInt) {
    struct Case {
        ExtReal value;
        std::optional<int16_t> expected;
    };
    // This conversion takes only true integers from -32767 to 32767; -32768 is refused although
    // int16_t could hold it. The value 1 + 2^-63 would become 1 if it passed through a double, so
    // the test for a fraction must look at the whole 64-bit mantissa.
    const Case cases[] = {
        {D(32767), 32767},
        {D(-32767), -32767},
        {D(32768), std::nullopt},
        {D(-32768), std::nullopt},
        {D(0.5), std::nullopt},
        {D(1.5), std::nullopt},
        {D(3), 3},
        {D(1), 1},
        {kZero, 0},
        {D(2.9999999999999996), std::nullopt},  // no nudge here
        {D(32766.999999999996), std::nullopt},
        {ExtReal{0x8000000000000001, 0x3FF, 0}, std::nullopt},  // a bit in the lowest word
        {kErr, std::nullopt},  // its mantissa is zero but it is no integer
        {kNa, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(to_double(c.value));
        EXPECT_EQ(exact_int(c.value), c.expected);
    }
}

}  // namespace
}  // namespace clc
