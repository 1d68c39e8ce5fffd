// The header and footer lines: a text of up to three parts split by '|',
// placed left, centred and right between the margins, where '#' stands for
// the page number and '@' for today's date.
#pragma once
#include <cstdint>
#include <string_view>

#include "number/dates.h"

namespace clc {

struct HeadingPlace {
    int left_margin = 0;
    int right_margin = 0;
    uint16_t page_number = 1;
    CalendarDate today;
};

// Writes the parts at their places on the current output line (a print
// line); an empty text writes nothing.
void put_heading(std::string_view text, const HeadingPlace& place);

}  // namespace clc
