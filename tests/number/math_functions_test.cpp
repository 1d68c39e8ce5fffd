/*
 * Checks the math functions on extended reals in two ways. Exact rows compare the 64-bit stored
 * form, and approximations are held within a tolerance of the standard library's answer. Most
 * tests call the value functions directly, with doubles widened on the way in and results narrowed
 * on the way out. The last part drives the stack versions, which take their operands from the
 * shared number stack and leave the result there. The random seed and that stack outlive a single
 * test, so the tests that use them reset them first.
 */
#include "number/math_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "number/number_stack.h"

namespace clc {
namespace {

// Widens a double, so an argument carries the rounding of its literal: D(0.1) is the double
// nearest 0.1, not one tenth.
ExtReal D(double d) { return from_double(d); }
// An integer argument converts to double first, so bits(3) is the pattern of 3.0 and not the
// integer 3.
uint64_t bits(double d) { return std::bit_cast<uint64_t>(d); }
// The value as a cell would store it.
double stored(const ExtReal& x) { return to_double(x); }

// The double nearest pi. It serves both as an expected result and, divided by 4, as an argument of
// the tangent.
constexpr double kPiD = std::numbers::pi;

// Exact results, compared as stored bit patterns.
TEST(MathFunctions, ExactResults) {
    struct Case {
        const char* what;
        ExtReal result;
        // A plain 0 here is the pattern of positive zero. Negative zero would be
        // 0x8000000000000000, so @MOD(-6, 3) must store an unsigned zero although std::fmod(-6, 3)
        // gives -0.0.
        uint64_t expected;
    };
    // A remainder takes the sign of the dividend: -7 mod 3 is -1 and 7 mod -3 is 1. @ROUND takes
    // halves away from zero, so 0.125 to 2 places is 0.13 and -2.5 becomes -3. The row for 2^60 +
    // 5 adds in extended form because a double cannot hold that sum; 2^60 leaves 1 when divided by
    // 7, so the remainder is 1 + 5 = 6. @ATAN2 takes x before y, so (-1, 0) points along the
    // negative x axis and gives pi.
    const Case cases[] = {
        {"@INT(2.9999999999999996)", math_int(D(2.9999999999999996)), bits(3)},
        {"@INT(-2.7)", math_int(D(-2.7)), bits(-2)},
        {"@INT(0.99)", math_int(D(0.99)), bits(0)},
        {"@INT(1E30)", math_int(D(1E30)), bits(1E30)},
        {"@INT(2^52) is not nudged", math_int(D(0x1p52)), bits(0x1p52)},
        {"@INT(-(2^63 + 2^11))", math_int(D(-9223372036854777856.0)), bits(-9223372036854777856.0)},
        {"@INT(2^52 - 0.5) is nudged", math_int(D(0x1p52 - 0.5)), bits(0x1p52)},
        {"@INT(2^51 + 0.5) is nudged", math_int(D(0x1p51 + 0.5)), bits(0x1p51 + 1)},
        {"@MOD(-7, 3)", math_mod(D(-7), D(3)), bits(-1)},
        {"@MOD(7, -3)", math_mod(D(7), D(-3)), bits(1)},
        {"@MOD(7, 3)", math_mod(D(7), D(3)), bits(1)},
        {"@MOD(7, 0)", math_mod(D(7), kZero), kStoredErr},
        {"@INT(1E16)", math_int(D(1e16)), bits(1e16)},
        {"@INT(2^53 + 2)", math_int(D(0x1p53 + 2)), bits(0x1p53 + 2)},
        // Remainders are exact however far apart the magnitudes are.
        {"@MOD(1E20, 3)", math_mod(D(1e20), D(3)), bits(1)},
        {"@MOD(-1E20, 3)", math_mod(D(-1e20), D(3)), bits(-1)},
        {"@MOD(1E300, 7)", math_mod(D(1e300), D(7)), bits(std::fmod(1e300, 7))},
        {"@MOD(1E308, 1E-300)", math_mod(D(1e308), D(1e-300)), bits(std::fmod(1e308, 1e-300))},
        {"@MOD(2^60 + 5, 7)", math_mod(add(D(0x1p60), D(5)), D(7)), bits(6)},
        {"@MOD(7.5, 2)", math_mod(D(7.5), D(2)), bits(1.5)},
        {"@MOD(0.5, -3)", math_mod(D(0.5), D(-3)), bits(0.5)},
        {"@MOD(0.3, 0.1)", math_mod(D(0.3), D(0.1)), bits(std::fmod(0.3, 0.1))},
        {"@MOD(-6, 3)", math_mod(D(-6), D(3)), 0},
        {"@MOD(0, 3)", math_mod(kZero, D(3)), 0},
        {"@ROUND(0.125, 2)", math_round(D(0.125), D(2)), bits(0.13)},
        {"@ROUND(-0.125, 2)", math_round(D(-0.125), D(2)), bits(-0.13)},
        {"@ROUND(2.5, 0)", math_round(D(2.5), D(0)), bits(3)},
        {"@ROUND(-2.5, 0)", math_round(D(-2.5), D(0)), bits(-3)},
        {"@ROUND(1E20, 0)", math_round(D(1E20), kZero), bits(1E20)},
        {"@ROUND(-1E20, -3)", math_round(D(-1E20), D(-3)), bits(-1E20)},
        {"@ROUND(1.5, 15.9) truncates the places", math_round(D(1.5), D(15.9)), bits(1.5)},
        {"@ROUND(x, 16)", math_round(D(1.5), D(16)), kStoredErr},
        {"@ROUND(x, -16)", math_round(D(1.5), D(-16)), kStoredErr},
        {"@ROUND(x, 1E10)", math_round(D(1.5), D(1E10)), kStoredErr},
        {"@ROUND(x, 65535)", math_round(D(1234), D(65535)), kStoredErr},    // not -1 places
        {"@ROUND(x, -65535)", math_round(D(1.25), D(-65535)), kStoredErr},  // not 1 place
        {"@ROUND(x, -15.9)", math_round(D(1.5), D(-15.9)), 0},
        {"@SQRT(0)", math_sqrt(kZero), 0},
        {"@SQRT(-1)", math_sqrt(D(-1)), kStoredErr},
        // The stored sqrt(0.5) is a little low, so powers of four come out
        // one unit low.
        {"@SQRT(4)", math_sqrt(D(4)), bits(1.9999999999999998)},
        {"@SQRT(0.25)", math_sqrt(D(0.25)), bits(0.49999999999999994)},
        {"@SQRT(2)", math_sqrt(D(2)), bits(1.4142135623730951)},
        {"@EXP(0)", math_exp(kZero), bits(1)},
        {"@EXP(710)", math_exp(D(710)), kStoredErr},
        {"@EXP(709.089565712824)", math_exp(D(709.089565712824)), kStoredErr},
        {"@EXP(-710)", math_exp(D(-710)), 0},
        {"@LN(0)", math_ln(kZero), kStoredErr},
        {"@LN(-1)", math_ln(D(-1)), kStoredErr},
        {"@LN(1)", math_ln(kOne), 0},
        {"@LOG(-5)", math_log(D(-5)), kStoredErr},
        {"@SIN(0)", math_sin(kZero), 0},
        {"@SIN(51472)", math_sin(D(51472)), kStoredErr},
        {"@SIN(-51472)", math_sin(D(-51472)), kStoredErr},
        {"@TAN(1E300)", math_tan(D(1E300)), kStoredErr},
        {"@ATAN(0)", math_atan(kZero), 0},
        {"@ATAN2(0, 0)", math_atan2(kZero, kZero), kStoredErr},
        {"@ATAN2(0, -3)", math_atan2(kZero, D(-3)), bits(-kPiD / 2)},
        {"@ATAN2(0, 3)", math_atan2(kZero, D(3)), bits(kPiD / 2)},
        {"@ATAN2(-1, 0)", math_atan2(D(-1), kZero), bits(kPiD)},
        {"@ATAN2(1, 0)", math_atan2(D(1), kZero), 0},
        {"@ASIN(1)", math_asin(kOne), bits(kPiD / 2)},
        {"@ACOS(1)", math_acos(kOne), 0},
        {"@ACOS(-1)", math_acos(D(-1)), bits(kPiD)},
        {"@ASIN(1.5)", math_asin(D(1.5)), kStoredErr},
        {"@ACOS(-1.5)", math_acos(D(-1.5)), kStoredErr},
        {"0 ^ 0", math_power(kZero, kZero), kStoredErr},
        {"0 ^ 0.5", math_power(kZero, D(0.5)), 0},
        {"0 ^ -0.5", math_power(kZero, D(-0.5)), 0},
        {"0 ^ -1", math_power(kZero, D(-1)), kStoredErr},
        {"0 ^ 3", math_power(kZero, D(3)), 0},
        {"(-2) ^ 0.5", math_power(D(-2), D(0.5)), kStoredErr},
        {"(-8) ^ (1/3)", math_power(D(-8), D(1.0 / 3)), kStoredErr},
        {"(-2) ^ 3", math_power(D(-2), D(3)), bits(-8)},
        {"(-2) ^ 0", math_power(D(-2), kZero), bits(1)},
        {"2 ^ -2", math_power(D(2), D(-2)), bits(0.25)},
        {"2 ^ 10", math_power(D(2), D(10)), bits(1024)},
        {"2 ^ 1023", math_power(D(2), D(1023)), bits(0x1p1023)},
        {"2 ^ 1024", math_power(D(2), D(1024)), kStoredErr},
        {"2 ^ 40000", math_power(D(2), D(40000)), kStoredErr},
        {"10 ^ -32768", math_int_power(kTen, -32768), kStoredErr},
        {"1 ^ 32767", math_int_power(kOne, 32767), bits(1)},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the rows share one EXPECT line.
        SCOPED_TRACE(c.what);
        // Comparing integers rather than doubles tells 0 from -0 and lets the ERR rows use the
        // same check. A mismatch does not stop the loop, so later rows still run.
        EXPECT_EQ(to_stored(c.result), c.expected) << std::hex << to_stored(c.result);
    }
}

// Results that the approximations give to within a few units of the last
// place; a wrong coefficient, octant or branch shows far above that.
TEST(MathFunctions, CloseToTheTrueValue) {
    struct Case {
        const char* what;
        ExtReal result;
        double expected;
        // Scaled by the expected value at the check. For @LOG(1000), 4e-16 allows 1.2e-15 around
        // 3, which is two steps of a double there.
        double tolerance;  // relative
    };
    // The std::atan2 calls have their arguments swapped because the library takes y first:
    // math_atan2(3, -4) matches std::atan2(-4.0, 3.0). The sine of 51471 is still accepted here
    // while 51472 is ERR in the exact table, so the two tables together pin the argument limit.
    // For @EXP(709), 709 / ln 2 is about 1023, which is the size of the n that multiplies the
    // constant's error.
    const Case cases[] = {
        {"@EXP(1)", math_exp(kOne), std::exp(1.0), 4e-16},
        {"@EXP(-1)", math_exp(D(-1)), std::exp(-1.0), 4e-16},
        // ln 2 is one constant, so g carries n times its error.
        {"@EXP(709)", math_exp(D(709)), std::exp(709.0), 3e-14},
        {"@EXP(-700)", math_exp(D(-700)), std::exp(-700.0), 3e-14},
        {"@EXP(0.3)", math_exp(D(0.3)), std::exp(0.3), 4e-16},
        {"@LN(2)", math_ln(D(2)), std::log(2.0), 4e-16},
        {"@LN(0.75)", math_ln(D(0.75)), std::log(0.75), 4e-16},
        {"@LN(1E300)", math_ln(D(1E300)), std::log(1E300), 4e-16},
        {"@LN(1E-300)", math_ln(D(1E-300)), std::log(1E-300), 4e-16},
        {"@LOG(1000)", math_log(D(1000)), 3.0, 4e-16},
        {"@SQRT(2)", math_sqrt(D(2)), std::sqrt(2.0), 4e-16},
        {"@SQRT(1E-301)", math_sqrt(D(1E-301)), std::sqrt(1E-301), 4e-16},
        {"@SQRT(3E300)", math_sqrt(D(3E300)), std::sqrt(3E300), 4e-16},
        {"@SIN(30000)", math_sin(D(30000)), std::sin(30000.0), 1e-11},
        {"@SIN(51471)", math_sin(D(51471)), std::sin(51471.0), 1e-10},
        {"@COS(0)", math_cos(kZero), 1.0, 4e-16},
        {"@COS(3)", math_cos(D(3)), std::cos(3.0), 1e-15},
        {"@TAN(pi/4)", math_tan(D(kPiD / 4)), 1.0, 1e-15},
        {"@ATAN(1)", math_atan(kOne), kPiD / 4, 4e-16},
        {"@ATAN(-0.5)", math_atan(D(-0.5)), std::atan(-0.5), 4e-16},
        {"@ATAN(1E10)", math_atan(D(1E10)), std::atan(1E10), 4e-16},
        {"@ATAN2(-1, -0.0001)", math_atan2(D(-1), D(-0.0001)), std::atan2(-0.0001, -1.0), 4e-16},
        {"@ATAN2(3, -4)", math_atan2(D(3), D(-4)), std::atan2(-4.0, 3.0), 4e-16},
        {"@ASIN(0.5)", math_asin(D(0.5)), kPiD / 6, 4e-16},
        {"@ACOS(0.5)", math_acos(D(0.5)), kPiD / 3, 4e-16},
        {"@ACOS(-0.3)", math_acos(D(-0.3)), std::acos(-0.3), 4e-16},
        {"1.1 ^ 2.5", math_power(D(1.1), D(2.5)), std::pow(1.1, 2.5), 1e-15},
        {"3 ^ -5", math_power(D(3), D(-5)), std::pow(3.0, -5), 4e-16},
        {"1.0001 ^ 32767", math_int_power(D(1.0001), 32767), std::pow(1.0001, 32767), 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A special has no number to measure against the expected one, so it ends the test here
        // instead of reaching the tolerance check.
        ASSERT_FALSE(is_special(c.result));
        double got = stored(c.result);
        EXPECT_LE(std::fabs(got - c.expected), c.tolerance * std::fabs(c.expected)) << got;
    }
}

// Every octant, both signs, and the quarter turns between them.
TEST(MathFunctions, SineAndCosineSweep) {
    // The angles run from -14.62 to 14.62 radians, a little over two full turns each way. An
    // octant is about 0.785 wide, so each pass through one gets over a hundred samples, and i = 0
    // tests zero itself.
    for (int i = -2000; i <= 2000; ++i) {
        double x = i * 0.00731;
        SCOPED_TRACE(x);
        // The bound is absolute, because the sine is close to zero near multiples of pi and a
        // relative bound would shrink to almost nothing there. The same holds for the cosine near
        // odd multiples of pi / 2.
        EXPECT_NEAR(stored(math_sin(D(x))), std::sin(x), 1e-15);
        EXPECT_NEAR(stored(math_cos(D(x))), std::cos(x), 1e-15);
    }
}

// Both reduction branches of @LN and all three of @ATAN.
TEST(MathFunctions, LogExpAndArctangentSweep) {
    // Starts at 1 because the logarithm of zero is ERR. x runs from 0.0137 to 27.4, and x - 14
    // gives the other two functions arguments of both signs, from -13.9863 to 13.4.
    for (int i = 1; i <= 2000; ++i) {
        double x = i * 0.0137;
        SCOPED_TRACE(x);
        // Near x = 1 the logarithm vanishes, so the bound stays at 4e-16 there; further out it
        // grows with the result. At x = 27.4 the logarithm is about 3.31 and the bound about
        // 1.3e-15.
        EXPECT_NEAR(stored(math_ln(D(x))), std::log(x), 4e-16 * std::fmax(1.0, std::fabs(std::log(x))));
        // Tested as a ratio, since the results span from about 8e-7 to 6.6e5 and one absolute
        // bound could not suit both ends.
        EXPECT_NEAR(stored(math_exp(D(x - 14))) / std::exp(x - 14), 1.0, 1e-15);
        EXPECT_NEAR(stored(math_atan(D(x - 14))), std::atan(x - 14), 8e-16);
    }
}

TEST(MathFunctions, SpecialsPassThrough) {
    using Unary = ExtReal (*)(ExtReal);
    // Some of these reject ordinary arguments with ERR, so the NA check also shows that the
    // special is recognised before the domain test could turn it into ERR.
    const Unary unary[] = {math_sqrt, math_exp, math_ln, math_log, math_sin, math_cos,
                           math_tan, math_atan, math_asin, math_acos};
    for (Unary f : unary) {
        EXPECT_EQ(f(kErr), kErr);
        EXPECT_EQ(f(kNa), kNa);
    }
    EXPECT_EQ(math_int(kNa), kNa);
    using Binary = ExtReal (*)(ExtReal, ExtReal);
    const Binary binary[] = {math_mod, math_round, math_atan2, math_power};
    for (Binary f : binary) {
        // With two specials the left one wins, whichever kind it is. A right-hand special counts
        // only when the left operand is an ordinary number.
        EXPECT_EQ(f(kNa, kErr), kNa);
        EXPECT_EQ(f(kErr, kNa), kErr);
        EXPECT_EQ(f(kOne, kNa), kNa);
        EXPECT_EQ(f(kZero, kErr), kErr);  // before 0 ^ 0, @ATAN2(0, 0) or a zero modulus
    }
    // A zero exponent gives 1 for an ordinary base, as in (-2) ^ 0, but must not hide an NA base.
    EXPECT_EQ(math_int_power(kNa, 0), kNa);
}

TEST(MathFunctions, RandSequence) {
    // The generator keeps its seed between calls, so the fixed sequence below holds only from a
    // reset.
    reset_rand_seed();
    // This is 0x25C2FE09 / 2^32, the value one step of the recurrence below produces from a seed
    // of 0.
    EXPECT_EQ(to_stored(math_rand()), bits(0.14750659675337374));
    // The state after the first draw, so the loop's first step predicts the second one.
    uint32_t seed = 0x25C2FE09;
    for (int i = 0; i < 100; ++i) {
        // Unsigned 32-bit arithmetic wraps, which supplies the modulus 2^32 of the recurrence.
        seed = seed * 0xB2B0B2E5u + 0x25C2FE09u;
        ExtReal r = math_rand();
        // Dividing by 2^32 is exact in a double, because a 32-bit seed fits its 53-bit mantissa.
        // Bit equality is therefore a fair demand.
        ASSERT_EQ(to_stored(r), bits(seed / 4294967296.0));
        // The largest seed is 2^32 - 1, so the quotient stays below 1.
        ASSERT_LT(compare(r, kOne), 0);
    }
    // Leaves the shared generator at its starting point for whatever runs next in this process.
    reset_rand_seed();
}

TEST(MathFunctions, RoundToPlacesEitherSide) {
    EXPECT_EQ(stored(math_round(D(4567.5), D(-2))), 4600.0);  // through 1/100
    EXPECT_EQ(stored(math_round(D(1234.5678), D(2))), 1234.57);
    // The rounding unit, 10^15, dwarfs the value, so nothing is left. This compares doubles, where
    // -0.0 equals 0.0, so the sign of the zero is not tested.
    EXPECT_EQ(stored(math_round(D(-1234.5678), D(-15))), 0.0);
}

// The stack is shared between tests, so each one starts from an empty stack and the depth checks
// can use absolute numbers.
class MathStackTest : public testing::Test {
protected:
    void SetUp() override { reset_number_stack(); }
};

// Operands go on left to right, and each function replaces them with one result. The pops between
// the blocks bring the depth back to zero.
TEST_F(MathStackTest, FunctionsReplaceTheirArguments) {
    push_double(-7);
    push_double(3);
    fn_mod();
    EXPECT_EQ(stack_depth(), 1);
    EXPECT_EQ(pop_double(), -1.0);

    push_double(2);
    push_double(-2);
    fn_power();
    EXPECT_EQ(pop_double(), 0.25);

    // x is pushed first and y second, the same order as the arguments of math_atan2.
    push_double(-1);
    push_double(0);
    fn_atan2();
    EXPECT_EQ(pop_double(), kPiD);

    push_double(-2.5);
    fn_abs();
    fn_int();
    EXPECT_EQ(pop_double(), 2.0);

    push_double(3);
    // The exponent is a C++ argument here; only the base comes from the stack.
    int_power(-1);
    // Compares in extended form, without rounding to a double first, so the reciprocal must match
    // div to the last bit.
    EXPECT_EQ(stack_top(), div(kOne, D(3)));
    drop();

    // fn_pi takes no operand and adds an entry, which fn_sin then replaces. The one entry left is
    // what makes fn_atan2 fall short below.
    fn_pi();
    fn_sin();
    EXPECT_EQ(stack_depth(), 1);
    EXPECT_THROW(fn_atan2(), ResumeMainLoop);  // a second argument is missing
    take_last_error();
}

}  // namespace
}  // namespace clc
