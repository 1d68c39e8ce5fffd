// Small digit writers shared by the renderers.
#pragma once
#include <cstdint>

#include "number/format.h"

namespace clc {

// n in decimal, "-" first when negative.
inline void put_small_int(int n, RenderedText& out) {
    if (n < 0) out.put('-');
    unsigned magnitude = n < 0 ? unsigned(-n) : unsigned(n);
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) out.put(digits[--count]);
}

// Two digits with a leading zero, for 0 .. 99.
inline void put_two_digits(int n, RenderedText& out) {
    out.put(char('0' + n / 10));
    out.put(char('0' + n % 10));
}

}  // namespace clc
