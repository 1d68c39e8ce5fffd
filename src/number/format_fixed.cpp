// Fixed and the formats built on it: Percent, Comma and Currency.
#include <algorithm>
#include <bit>

#include "number/format.h"
#include "number/format_code.h"
#include "number/format_digits.h"

namespace clc {
namespace {

constexpr ExtReal exact_power_of_ten(int k) {
    uint64_t v = 1;
    for (int i = 0; i < k; ++i) v *= 10;
    const int bits = std::bit_width(v);
    return ExtReal{v << (64 - bits), uint16_t(kExponentBias + bits - 1), kTagPositive};
}

// 10^0 .. 10^15, all exact in the internal real.
constexpr auto kPowersOfTen = [] {
    std::array<ExtReal, kMaxDecimals + 1> table{};
    for (int k = 0; k <= kMaxDecimals; ++k) table[k] = exact_power_of_ten(k);
    return table;
}();

constexpr int kIntegerBits = 64;  // the largest integer part the digits loop takes

bool has_fraction(const ExtReal& x) {
    if (x.exponent < kExponentBias) return !is_zero(x);
    const int integer_bits = x.exponent - kExponentBias + 1;
    return integer_bits < kIntegerBits && (x.mantissa & (~uint64_t{0} >> integer_bits)) != 0;
}

void put_decimal_zeros(int decimals, RenderedText& out) {
    if (decimals == 0) return;
    out.put('.');
    for (int i = 0; i < decimals; ++i) out.put('0');
}

// The comma groups of Comma and Currency: prefix is "$" for Currency.
// A negative value is put in parentheses instead of keeping its blank.
bool format_grouped(const ExtReal& x, int decimals, char prefix, RenderedText& out) {
    RenderedText plain;
    if (!format_fixed(absolute(x), decimals, plain)) return false;
    std::string_view text = plain.text();
    text.remove_suffix(1);  // the blank
    size_t integer_digits = text.find('.');
    if (integer_digits == std::string_view::npos) integer_digits = text.size();

    const bool negative = is_negative(x);
    out.length = 0;
    if (negative) out.put('(');
    if (prefix) out.put(prefix);
    for (size_t i = 0; i < integer_digits; ++i) {
        if (i > 0 && (integer_digits - i) % 3 == 0) out.put(',');
        out.put(text[i]);
    }
    for (size_t i = integer_digits; i < text.size(); ++i) out.put(text[i]);
    out.put(negative ? ')' : ' ');
    return true;
}

}  // namespace

bool format_fixed(const ExtReal& x, int decimals, RenderedText& out) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    out.length = 0;
    if (auto n = exact_int(x)) {
        put_small_int(*n, out);
        put_decimal_zeros(decimals, out);
        out.put(' ');
        return true;
    }

    // Round half away from zero at the last decimal shown. The nudge takes
    // a value just below an integer as that integer; an integer already
    // there it would carry to the next one from 2^51 up, so it is left out.
    ExtReal y = decimals > 0 ? mul(x, kPowersOfTen[decimals]) : x;
    if (is_special(y)) return false;
    if (has_fraction(y)) {
        y = is_negative(y) ? sub(y, kHalf) : add(y, kHalf);
        if (is_special(y)) return false;
        if (has_fraction(y)) nudge(y);
    }
    if (y.exponent < kExponentBias) {
        // Below one unit of the last decimal: no sign and no leading zero.
        if (decimals == 0) out.put('0');
        put_decimal_zeros(decimals, out);
        out.put(' ');
        return true;
    }
    const int e = y.exponent - kExponentBias;
    if (e >= kIntegerBits) return false;
    uint64_t n = y.mantissa >> (63 - e);

    // Digits from the right, the point after the last decimal, and at least
    // one character more than the decimals.
    char digits[32];
    char* p = std::end(digits);
    int produced = 0;
    int characters = 0;
    do {
        *--p = char('0' + n % 10);
        n /= 10;
        ++characters;
        if (++produced == decimals) {
            *--p = '.';
            ++characters;
        }
    } while (characters < decimals + 1 || n != 0);

    if (is_negative(y)) out.put('-');
    if (*p == '.') out.put('0');
    for (; p != std::end(digits); ++p) out.put(*p);
    out.put(' ');
    return true;
}

bool format_percent(const ExtReal& x, int decimals, RenderedText& out) {
    if (!format_fixed(mul(x, kHundred), decimals, out)) return false;
    out.chars[out.length - 1] = '%';
    return true;
}

bool format_comma(const ExtReal& x, int decimals, RenderedText& out) {
    return format_grouped(x, decimals, 0, out);
}

bool format_currency(const ExtReal& x, int decimals, RenderedText& out) {
    return format_grouped(x, decimals, '$', out);
}

}  // namespace clc
