// Scientific: one digit before the point and a two-digit decimal exponent.
#include "number/format.h"
#include "number/format_digits.h"

namespace clc {
namespace {

constexpr int kExponentLimit = 100;  // two exponent digits

bool at_least_ten(const ExtReal& x) { return compare(absolute(x), kTen) >= 0; }

}  // namespace

bool format_scientific(const ExtReal& x, int decimals, RenderedText& out) {
    // Scale by repeated multiplications, so the low digits of extreme values
    // carry the error of every step, as they always have.
    ExtReal y = x;
    int exponent = 0;
    if (!is_zero(y)) {
        while (y.exponent < kExponentBias && exponent > -kExponentLimit) {
            y = mul(y, kTen);
            --exponent;
        }
        while (at_least_ten(y) && exponent < kExponentLimit) {
            y = mul(y, kTenth);
            ++exponent;
        }
    }
    if (exponent >= kExponentLimit || exponent <= -kExponentLimit) return false;

    if (!format_fixed(y, decimals, out)) return false;
    --out.length;  // the blank
    // Rounding may carry to 10: drop the zero and raise the exponent.
    const int lead = out.chars[0] == '-' ? 1 : 0;
    if (out.length > lead + 1 && out.chars[lead] == '1' && out.chars[lead + 1] == '0') {
        if (++exponent >= kExponentLimit) return false;
        for (int i = lead + 1; i + 1 < out.length; ++i) out.chars[i] = out.chars[i + 1];
        --out.length;
    }

    out.put('E');
    out.put(exponent < 0 ? '-' : '+');
    put_two_digits(exponent < 0 ? -exponent : exponent, out);
    out.put(' ');
    return true;
}

}  // namespace clc
