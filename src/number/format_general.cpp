// General: as many decimals as fit, Scientific when the integer part does not.
#include <algorithm>

#include "number/format.h"
#include "number/format_digits.h"

namespace clc {
namespace {

// Binary exponents outside this span always go to Scientific.
constexpr int kMaxFixedExponent = 48;
constexpr int kMinFixedExponent = -32;
constexpr int kSignificantDigits = 10;
constexpr int kLog10Of2 = 0x4D10;   // log10(2) * 65536
constexpr int kScientificOverhead = 8;  // "d.", "E+dd", the blank and a sign
constexpr int kMinScientificWidth = 7;
constexpr int kMaxScientificDecimals = 10;

// Drops trailing zeros after the point, and the point when nothing follows
// it; returns the point's position counted from 1, or the length with the
// blank when there is no point.
int trim_decimals(RenderedText& text) {
    const std::string_view body = text.text().substr(0, size_t(text.length - 1));
    const size_t point = body.find('.');
    if (point == std::string_view::npos) return text.length;
    size_t end = body.size();
    while (end > point + 1 && body[end - 1] == '0') --end;
    if (end == point + 1) end = point;
    text.length = int(end);
    text.put(' ');
    return int(point) + 1;
}

}  // namespace

bool format_general(const ExtReal& x, int width, RenderedText& out) {
    out.length = 0;
    if (auto n = exact_int(x)) {
        put_small_int(*n, out);
        out.put(' ');
        return true;
    }

    const int e = int(x.exponent) - kExponentBias;
    if (e <= kMaxFixedExponent && e >= kMinFixedExponent) {
        const int decimal_exponent = (e * kLog10Of2) >> 16;  // floor, also below zero
        const int decimals = std::clamp(kSignificantDigits - decimal_exponent, 0, kSignificantDigits);
        if (format_fixed(x, decimals, out) && trim_decimals(out) <= width) {
            // Decimals that do not fit are cut off, not rounded.
            if (out.length > width) {
                out.length = width - 1;
                out.put(' ');
            }
            return true;
        }
    }

    if (width < kMinScientificWidth) return false;
    return format_scientific(x, std::clamp(width - kScientificOverhead, 0, kMaxScientificDecimals), out);
}

}  // namespace clc
