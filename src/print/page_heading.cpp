/*
 * Prints a heading whose text is split by '|' into left, centre and right parts. Each part is
 * measured, given a start column and then written, with '#' replaced by the page number and '@' by
 * the date.
 */
#include "print/page_heading.h"

#include <algorithm>
#include <array>

#include "number/extreal.h"
#include "number/format.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr char kPartEnd = '|';
constexpr char kPageMark = '#';
constexpr char kDateMark = '@';
constexpr int kPageMarkWidth = 2;    // as measured, whatever the number
constexpr int kDateMarkWidth = 10;
constexpr int kParts = 3;

enum class Part : uint8_t { Left, Centre, Right };

// "Page #" measures 5 + 2 = 7. The fixed widths keep a part's start column the same when the page
// number gains a digit.
int measure(std::string_view part) {
    int width = 0;
    for (char c : part) width += c == kPageMark ? kPageMarkWidth : c == kDateMark ? kDateMarkWidth : 1;
    return width;
}

int position_of(Part part, int width, const HeadingPlace& place) {
    int at = 0;
    switch (part) {
    case Part::Left: at = place.left_margin; break;
    // With margins 10 and 70 and a width of 11, the part starts at 40 - 5 = 35.
    case Part::Centre: at = (place.left_margin + place.right_margin) / 2 - width / 2; break;
    case Part::Right: at = place.right_margin - width; break;
    }
    // A part wider than its place would start left of column 0.
    return std::max(at, 0);
}

// The date as the first date format shows it, with its trailing blank.
void put_date(const CalendarDate& today) {
    RenderedText text;
    // A date that cannot be converted or formatted prints nothing.
    if (auto serial = date_to_serial(today.year, today.month, today.day); serial && format_date1(from_long(*serial), text))
        put_text(text.text());
}

void put_part(std::string_view part, const HeadingPlace& place) {
    for (char c : part) {
        if (c == kPageMark)
            put_decimal(place.page_number);
        else if (c == kDateMark)
            put_date(place.today);
        else
            put_char(c);
    }
}

}  // namespace

void put_heading(std::string_view text, const HeadingPlace& place) {
    text = text.substr(0, text.find('\0'));
    std::array<std::string_view, kParts> parts{};
    // "||x" fills only the right part; in "a|b|c|d" the fourth piece is dropped.
    for (int i = 0; i < kParts; ++i) {
        const size_t end = std::min(text.find(kPartEnd), text.size());
        parts[i] = text.substr(0, end);
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
    }
    for (int i = 0; i < kParts; ++i) {
        const int width = measure(parts[i]);
        // Every character measures at least 1, so 0 means an empty part.
        if (width == 0) continue;
        set_output_position(position_of(static_cast<Part>(i), width, place), 0);
        put_part(parts[i], place);
    }
}

}  // namespace clc
