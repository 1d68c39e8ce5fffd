// The three date formats of serial day numbers, and the bar format: both
// show the value truncated to an integer.
#include "number/dates.h"
#include "number/format.h"
#include "number/format_digits.h"

namespace clc {
namespace {

// Selects which of day and year stand around the month name, which appears in each of the three
// forms.
enum class DateParts : uint8_t { DayMonthYear, DayMonth, MonthYear };

constexpr int kCenturyYears = 100;

// Truncates the value to a day number and splits it into calendar parts. A value that gives no
// long, or a day number that gives no date, returns false before out is touched.
bool format_date(const ExtReal& x, DateParts parts, RenderedText& out) {
    const auto serial = trunc_to_long(x);
    if (!serial) return false;
    const auto date = serial_to_date(*serial);
    if (!date) return false;

    out.length = 0;
    if (parts != DateParts::MonthYear) {
        put_two_digits(date->day, out);
        out.put('-');
    }
    for (char c : month_name(date->month)) out.put(c);
    if (parts != DateParts::DayMonth) {
        out.put('-');
        int year = date->year;
        // The year counts from 1900: 99 shows as "99", while 105 puts "20" first and leaves 5,
        // which shows as "2005".
        if (year >= kCenturyYears) {
            out.put('2');
            out.put('0');
            year -= kCenturyYears;
        }
        put_two_digits(year, out);
    }
    out.put(' ');
    return true;
}

}  // namespace

bool format_date1(const ExtReal& x, RenderedText& out) { return format_date(x, DateParts::DayMonthYear, out); }
bool format_date2(const ExtReal& x, RenderedText& out) { return format_date(x, DateParts::DayMonth, out); }
bool format_date3(const ExtReal& x, RenderedText& out) { return format_date(x, DateParts::MonthYear, out); }

bool format_bar(const ExtReal& x, RenderedText& out) {
    const auto word = trunc_to_int(x);
    if (!word) return false;
    // The word is two's complement of the magnitude 0 .. 65535.
    const bool negative = is_negative(x);
    // The sign must come from x, because the top bit of the word belongs to the magnitude: 40000
    // arrives as -25536 and reads back as 40000, while -3 arrives as -3 and reads as 3.
    const int magnitude = negative ? uint16_t(-*word) : uint16_t(*word);
    out.length = 0;
    if (magnitude == 0) {
        out.put('.');
        return true;
    }
    // Tested before the loop, because it bounds how many characters go into out.
    if (magnitude > kBarMax) return false;
    for (int i = 0; i < magnitude; ++i) out.put(negative ? '-' : '+');
    return true;
}

}  // namespace clc
