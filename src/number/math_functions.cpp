/*
 * Computes the mathematical functions on the internal real, as value functions that on_top and
 * on_top_two apply to the number stack in place. The elementary ones follow one path: special and
 * out-of-domain arguments return early, the rest is reduced to a small interval, a polynomial or a
 * quotient of polynomials is evaluated there, and the exponent, octant or offset taken out is put
 * back. Cosine and tangent rest on math_sin, arc sine and arc cosine on math_atan2, and
 * non-integer powers on math_ln and math_exp. The random seed is the one piece of state kept here
 * between calls.
 */
#include "number/math_functions.h"

#include <algorithm>
#include <array>

#include "number/number_stack.h"

namespace clc {
namespace {

// Coefficients are the binary64 values the system stores, read exactly.
constexpr ExtReal c(double d) { return from_double(d); }

constexpr uint16_t kHalfExponent = 0x3FE;  // places a mantissa in [0.5, 1)
constexpr int kIntegerBitLimit = 64;      // @INT leaves larger magnitudes alone
// From 2^52 up every stored value is an integer and the nudge (or the 53-bit
// rounding of @ROUND) would step to the next one: it is left out there.
constexpr uint16_t kIntegralExponent = kExponentBias + 52;
constexpr int16_t kMaxRoundPlaces = 15;

constexpr ExtReal kSqrtHalf = c(0.7071067811865475);

constexpr ExtReal kSqrtStartSlope = c(0.59016);
constexpr ExtReal kSqrtStartOffset = c(0.41731);
constexpr int kSqrtIterations = 4;

constexpr ExtReal kExpLimit = c(709.089565712824);  // 1023 ln 2
constexpr ExtReal kInvLn2 = c(1.4426950408889634);
constexpr ExtReal kLn2 = c(0.6931471805599453);
constexpr std::array kExpP = {c(1.6520330026827912e-05), c(0.006943600015117928), c(0.24999999999999997)};
constexpr std::array kExpQ = {c(0.0004958628849054413), c(0.055553866696900114), c(0.5)};

constexpr std::array kLnA = {c(-0.7895611288749125), c(16.383943563021532), c(-64.12494342374558)};
constexpr std::array kLnB = {c(-35.66797773903464), c(312.0322209192453), c(-769.4993210849487)};  // monic
// The two constants add up to ln 2. The first is 355/512, short enough that its product with a
// binary exponent is exact; the second holds the small remainder.
constexpr ExtReal kLnC1 = c(0.693359375);
constexpr ExtReal kLnC2 = c(-0.00021219444005469057);
constexpr ExtReal kLog10e = c(0.4342944819032518);

// Coefficients for arguments in units of pi/4, highest power first, which is why the last one is
// pi/4 itself.
constexpr std::array kSinS = {c(6.877100349e-12),       c(-1.757149292755e-09),    c(3.13361621661904e-07),
                              c(-3.657620415845569e-05), c(0.002490394570188736), c(-0.08074551218828052),
                              c(0.7853981633974483)};
constexpr std::array kSinC = {c(1.1363812696999999e-10), c(-2.460945716614e-08),
                              from_stored(0x3ECE1F4FAE0F3ECC), c(-0.00032599188645404),
                              c(0.015854344243734567),  c(-0.3084251375340372),
                              c(0.9999999999999999)};

constexpr ExtReal kTwoMinusSqrt3 = c(0.2679491924311227);
constexpr ExtReal kSqrt3 = c(1.7320508075688772);
constexpr std::array kAtanP = {c(-0.8375829936815006), c(-8.494624035132068), c(-20.50585519586165),
                               c(-13.688768894191925)};
constexpr std::array kAtanQ = {c(15.024001160028575), c(59.57843614259734), c(86.15734959713023),
                               c(41.06630668257578)};  // monic
// Indexed by the reduction count n of math_atan: 0, pi/6, pi/2, pi/3.
constexpr std::array kAtanOffset = {kZero, c(0.5235987755982988), c(1.5707963267948966), c(1.0471975511965976)};

constexpr uint32_t kRandMultiplier = 0xB2B0B2E5;
constexpr uint32_t kRandIncrement = 0x25C2FE09;
uint32_t g_rand_seed = 0;

// For two arguments of which one is special: the left one's special wins.
ExtReal first_special(ExtReal a, ExtReal b) { return is_special(a) ? a : b; }

// ((k0 v + k1) v + k2) ...: coefficients from the highest power down.
template <size_t N>
ExtReal horner(const std::array<ExtReal, N>& k, ExtReal v) {
    ExtReal acc = k[0];
    for (size_t i = 1; i < N; ++i) acc = add(mul(acc, v), k[i]);
    return acc;
}

// The same with a leading coefficient of 1, which is never multiplied.
template <size_t N>
ExtReal monic_horner(const std::array<ExtReal, N>& k, ExtReal v) {
    ExtReal acc = add(v, k[0]);
    for (size_t i = 1; i < N; ++i) acc = add(mul(acc, v), k[i]);
    return acc;
}

// x with its exponent replaced so that it lies in [0.5, 1); returns the
// binary exponent taken out.
int split_exponent(ExtReal& x) {
    // Expects a normalised value other than zero. For 8 it returns 4 and leaves 0.5, since 0.5 *
    // 2^4 = 8.
    int e = int(x.exponent) - kHalfExponent;
    x.exponent = kHalfExponent;
    return e;
}

// Sine and cosine of u * pi/4 for u from 0 to 1. Sine is odd, so one factor u stands outside a
// polynomial in u squared; cosine is even and needs none.
ExtReal sine_poly(ExtReal u) { return mul(u, horner(kSinS, mul(u, u))); }
ExtReal cosine_poly(ExtReal u) { return horner(kSinC, mul(u, u)); }

// Replaces the top entry by f of it. The depth is checked before the reference into the stack is
// taken.
template <ExtReal (*f)(ExtReal)>
void on_top() {
    require_depth(1);
    ExtReal& x = stack_top();
    x = f(x);
}

// The top entry is the right argument and the one below it the left, so the popped value goes
// second. The result overwrites the left one's slot, leaving the stack one shorter.
template <ExtReal (*f)(ExtReal, ExtReal)>
void on_top_two() {
    require_depth(2);
    ExtReal b = pop_real();
    ExtReal& a = stack_top();
    a = f(a, b);
}

}  // namespace

// --- Value forms ----------------------------------------------------------------

ExtReal math_int(ExtReal x) {
    if (is_special(x) || is_range_item(x)) return x;
    // Takes a value a hair below an integer as that integer, so that an accumulated error does not
    // cost a whole unit.
    if (x.exponent < kIntegralExponent) nudge(x);
    if (x.exponent >= kExponentBias + kIntegerBitLimit) return x;
    if (x.exponent < kExponentBias) return kZero;
    int integer_bits = x.exponent - kExponentBias + 1;
    // Clears the mantissa bits below the binary point: 5.75 has 3 integer bits, 101.11 in binary,
    // and becomes 5. The sign is in the tag, so -5.75 becomes -5. With 64 integer bits there is
    // nothing to clear, and a shift by 64 would be undefined.
    if (integer_bits < kIntegerBitLimit) x.mantissa &= ~(~uint64_t{0} >> integer_bits);
    normalise(x);
    return x;
}

// The remainder of two finite values always fits the mantissa, so it is
// taken exactly by long division of the mantissas rather than through a
// quotient that huge values would round. The sign follows x.
ExtReal math_mod(ExtReal x, ExtReal y) {
    if (is_special(x) || is_special(y)) return first_special(x, y);
    if (is_zero(y)) return kErr;
    // With normalised mantissas a smaller exponent means a smaller magnitude, so x is already the
    // remainder.
    if (is_zero(x) || x.exponent < y.exponent) return x;
    uint64_t remainder = x.mantissa % y.mantissa;
    // Brings down up to 64 quotient bits at a time. The remainder is below a 64-bit divisor, so
    // the shifted value fits 128 bits. For 7 mod 3 the exponents differ by 1, and one step of one
    // bit leaves 1.
    for (int shift = x.exponent - y.exponent; shift > 0;) {
        const int step = std::min(shift, 64);
        remainder = uint64_t(((unsigned __int128)remainder << step) % y.mantissa);
        shift -= step;
    }
    // The remainder is counted in units of the last mantissa bit of y, hence the exponent of y;
    // its leading bit may be clear until normalised.
    ExtReal r{remainder, y.exponent, x.tag};
    normalise(r);
    return r;
}

ExtReal math_round(ExtReal x, ExtReal places) {
    if (is_special(x) || is_special(places)) return first_special(x, places);
    // Taken as a long: a 16-bit word would read 65535 as -1 places.
    std::optional<int32_t> n = trunc_to_long(places);
    // The range check also makes the narrowing to 16 bits below lossless.
    if (!n || *n > kMaxRoundPlaces || *n < -kMaxRoundPlaces) return kErr;
    // Scales, adds a half away from zero, cuts and scales back: 2.345 to 2 places goes through
    // 234.5 and 235 to 2.35. Negative places round left of the point: 1234 to -2 places goes
    // through 12.34 and 12 to 1200.
    ExtReal p = math_int_power(kTen, int16_t(*n));
    ExtReal y = mul(x, p);
    y = is_negative(y) ? sub(y, kHalf) : add(y, kHalf);
    if (!is_special(y) && y.exponent < kIntegralExponent) round_to_53_bits(y);
    return div(math_int(y), p);
}

ExtReal math_sqrt(ExtReal x) {
    if (is_special(x)) return x;
    if (is_negative(x)) return kErr;
    if (is_zero(x)) return kZero;
    ExtReal f = x;
    int e = split_exponent(f);
    ExtReal y = add(mul(kSqrtStartSlope, f), kSqrtStartOffset);
    // Newton's step for the square root: the mean of y and f / y.
    for (int i = 0; i < kSqrtIterations; ++i) y = halve(add(y, div(f, y)));
    // Only an even exponent can be halved. An odd one is raised by 1 and paid for with a factor of
    // sqrt(0.5): 4 is 0.5 * 2^3, so 0.7071 * 0.7071 = 0.5 is scaled by 2^2 to 2.
    if (e & 1) {
        e += 1;
        y = mul(y, kSqrtHalf);
    }
    y.exponent = uint16_t(y.exponent + e / 2);
    normalise(y);
    return y;
}

std::optional<int16_t> round_int(ExtReal x) {
    return trunc_to_int(is_negative(x) ? sub(x, kHalf) : add(x, kHalf));
}

ExtReal math_exp(ExtReal x) {
    if (is_special(x)) return x;
    if (is_zero(x)) return kOne;
    // Too large an argument is an error, while one too far below zero simply becomes 0. Both tests
    // must precede round_int, whose result is used without a check.
    if (compare(x, kExpLimit) >= 0) return kErr;
    if (compare(x, negate(kExpLimit)) < 0) return kZero;
    // Splits x into n ln 2 + g, with n the nearest integer, so g stays within about 0.35 of zero.
    int16_t n = *round_int(mul(x, kInvLn2));  // |n| <= 1023 inside the limits
    ExtReal g = sub(x, mul(from_int(n), kLn2));
    ExtReal z = mul(g, g);
    ExtReal p = mul(g, horner(kExpP, z));
    ExtReal q = horner(kExpQ, z);
    // This is half of e^g, which is why the exponent below grows by n + 1. For x = 1, n is 1 and g
    // is 0.3069, r is 0.6796, and 0.6796 * 4 gives 2.718.
    ExtReal r = add(kHalf, div(p, sub(q, p)));
    if (is_special(r)) return r;
    r.exponent = uint16_t(r.exponent + n + 1);
    normalise(r);
    return r;
}

ExtReal math_ln(ExtReal x) {
    if (is_special(x)) return x;
    if (is_negative(x) || is_zero(x)) return kErr;
    ExtReal f = x;
    int e = split_exponent(f);
    ExtReal znum, zden;
    // Both branches form z = 2(m - 1) / (m + 1) for an m between sqrt(0.5) and sqrt(2), where z is
    // small. Below sqrt(0.5), m is 2f and the exponent drops by 1: 8 splits into 0.5 and 4, which
    // becomes m = 1 and 3, so z is 0 and the result 3 ln 2.
    if (compare(f, kSqrtHalf) >= 0) {
        znum = sub(f, kOne);
        zden = add(halve(f), kHalf);
    } else {
        e -= 1;
        znum = sub(f, kHalf);
        zden = add(halve(znum), kHalf);
    }
    ExtReal z = div(znum, zden);
    ExtReal w = mul(z, z);
    ExtReal r = add(z, mul(z, div(mul(w, horner(kLnA, w)), monic_horner(kLnB, w))));
    ExtReal scale = from_int(int16_t(e));
    // The small part of e ln 2 is added before the large one, so that its low digits still count.
    return add(add(r, mul(scale, kLnC2)), mul(scale, kLnC1));
}

ExtReal math_log(ExtReal x) { return mul(math_ln(x), kLog10e); }

// Angles are reduced in octants, units of pi/4.
ExtReal math_sin(ExtReal x) {
    if (is_special(x)) return x;
    // A negative angle starts four octants, half a turn, further on, because sin(-x) = sin(x +
    // pi).
    unsigned octant = is_negative(x) ? 4 : 0;
    ExtReal t = div(absolute(x), kPi);
    if (is_special(t)) return t;
    // Adding 2 to the exponent multiplies by 4, which turns |x| / pi into a count of octants.
    t.exponent = uint16_t(t.exponent + 2);
    normalise(t);
    std::optional<int16_t> n = trunc_to_int(t);
    if (!n) return kErr;
    // The count is a 16-bit word read without sign, so 40000 octants, which arrive as -25536, are
    // still usable. A count that does not fit gives ERR.
    uint16_t whole = uint16_t(*n);
    ExtReal f = sub(t, from_long(whole));
    octant = (octant + whole) % 8;
    ExtReal r;
    // Folds each octant onto a polynomial argument from 0 to 1, counting the odd ones backwards
    // from their far end. For x = 2 there are 2.546 octants: octant 2 with f = 0.546 takes the
    // cosine, 0.909.
    switch (octant % 4) {
        case 0: r = sine_poly(f); break;
        case 1: r = cosine_poly(sub(kOne, f)); break;
        case 2: r = cosine_poly(f); break;
        default: r = sine_poly(sub(kOne, f)); break;
    }
    return octant >= 4 ? negate(r) : r;
}

// Goes through the sine a quarter turn ahead, so the limit on the octant count applies here as
// well.
ExtReal math_cos(ExtReal x) { return math_sin(add(x, halve(kPi))); }

ExtReal math_tan(ExtReal x) { return div(math_sin(x), math_cos(x)); }

ExtReal math_atan(ExtReal x) {
    if (is_special(x)) return x;
    ExtReal v = absolute(x);
    int n = 0;
    // From 1 up the reciprocal is used, since atan v = pi/2 - atan(1/v).
    if (compare(v, kOne) >= 0) {
        v = div(kOne, v);
        n = 2;
    }
    // Above tan 15 degrees another pi/6 is taken out, which leaves v within tan 15 degrees of
    // zero.
    if (compare(v, kTwoMinusSqrt3) >= 0) {
        v = div(sub(mul(kSqrt3, v), kOne), add(v, kSqrt3));
        n += 1;
    }
    ExtReal g = mul(v, v);
    ExtReal r = add(v, mul(v, div(mul(g, horner(kAtanP, g)), monic_horner(kAtanQ, g))));
    // After a reciprocal the angle counts down from its offset. For x = 1 both reductions apply: v
    // becomes 0.268, its arc tangent 0.2618, and 1.0472 - 0.2618 = 0.7854.
    if (n > 1) r = negate(r);
    r = add(r, kAtanOffset[n]);
    return is_negative(x) ? negate(r) : r;
}

// The horizontal coordinate comes first. The quotient cannot tell opposite quadrants apart, so for
// negative x a half turn is added with the sign of y: (-1, 1) goes from -pi/4 to 3pi/4. A y of 0
// counts as positive there and gives pi.
ExtReal math_atan2(ExtReal x, ExtReal y) {
    if (is_special(x) || is_special(y)) return first_special(x, y);
    if (is_zero(x)) {
        if (is_zero(y)) return kErr;
        ExtReal right_angle = halve(kPi);
        return is_negative(y) ? negate(right_angle) : right_angle;
    }
    ExtReal r = math_atan(div(y, x));
    if (is_negative(x)) r = add(r, is_negative(y) ? negate(kPi) : kPi);
    return r;
}

ExtReal math_asin(ExtReal x) {
    if (is_special(x)) return x;
    // Beyond 1 in magnitude, 1 - x * x is negative; math_sqrt turns that into ERR, and math_atan2
    // passes it on.
    return math_atan2(math_sqrt(sub(kOne, mul(x, x))), x);
}

ExtReal math_acos(ExtReal x) {
    if (is_special(x)) return x;
    return math_atan2(x, math_sqrt(sub(kOne, mul(x, x))));
}

// Repeated squaring; the accumulator is kept in the stored form, so each
// factor taken into it is rounded to 53 bits, while the squares are not.
ExtReal math_int_power(ExtReal x, int16_t n) {
    if (is_special(x)) return x;
    if (n == 0) return is_zero(x) ? kErr : kOne;
    bool reciprocal = n < 0;
    // Negated as an unsigned word, so that -32768 becomes 32768 without overflow.
    uint16_t count = reciprocal ? uint16_t(0u - uint16_t(n)) : uint16_t(n);
    uint64_t acc = to_stored(kOne);
    for (;;) {
        // The bits of count choose the squares that enter the product: 5 is 101 in binary and
        // takes x and x^4.
        if (count & 1) acc = to_stored(mul(x, from_stored(acc)));
        count >>= 1;
        // Leaves before the next squaring, which would not be used and could overflow.
        if (count == 0) break;
        x = mul(x, x);
    }
    ExtReal a = from_stored(acc);
    return reciprocal ? div(kOne, a) : a;
}

ExtReal math_power(ExtReal x, ExtReal y) {
    if (is_special(x) || is_special(y)) return first_special(x, y);
    // Integer exponents must be taken out first: they allow a negative base, which the logarithm
    // below does not.
    if (std::optional<int16_t> n = exact_int(y)) return math_int_power(x, *n);
    if (is_zero(x)) return kZero;
    if (is_negative(x)) return kErr;
    return math_exp(mul(y, math_ln(x)));
}

ExtReal math_rand() {
    // The unsigned product wraps, so the sequence runs modulo 2^32.
    g_rand_seed = g_rand_seed * kRandMultiplier + kRandIncrement;
    // Places the seed in the upper mantissa half, which makes the value seed / 2^32, at least 0
    // and below 1. From a seed of 0 the first result is about 0.1475.
    ExtReal r{uint64_t(g_rand_seed) << 32, kHalfExponent, kTagPositive};
    normalise(r);
    return r;
}

void reset_rand_seed() { g_rand_seed = 0; }

// --- Stack forms -------------------------------------------------------------------

void fn_abs() { absolute(); }
void fn_int() { on_top<math_int>(); }
void fn_mod() { on_top_two<math_mod>(); }
void fn_round() { on_top_two<math_round>(); }
void fn_sqrt() { on_top<math_sqrt>(); }
void fn_exp() { on_top<math_exp>(); }
void fn_ln() { on_top<math_ln>(); }
void fn_log() { on_top<math_log>(); }
void fn_pi() { push_pi(); }
void fn_sin() { on_top<math_sin>(); }
void fn_cos() { on_top<math_cos>(); }
void fn_tan() { on_top<math_tan>(); }
void fn_atan() { on_top<math_atan>(); }
// The x coordinate lies deeper and y is on top.
void fn_atan2() { on_top_two<math_atan2>(); }
void fn_asin() { on_top<math_asin>(); }
void fn_acos() { on_top<math_acos>(); }
// The slot is taken first, so that a full stack does not use up a value.
void fn_rand() {
    push_zero();
    stack_top() = math_rand();
}
void fn_power() { on_top_two<math_power>(); }

void int_power(int16_t n) {
    require_depth(1);
    ExtReal& x = stack_top();
    x = math_int_power(x, n);
}

}  // namespace clc
