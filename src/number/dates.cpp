/*
 * Converts between serial day numbers and calendar dates with integer arithmetic alone. Both
 * directions take month lengths from one helper, which indexes its table unchecked, so each makes
 * sure of a month in 1 to 12 before calling it.
 */
#include "number/dates.h"

#include <array>

namespace clc {
namespace {

constexpr int kDaysInYear = 365;
constexpr int kDaysInLeapYear = 366;
constexpr int kDaysIn4Years = 3 * kDaysInYear + kDaysInLeapYear;

constexpr std::array<uint8_t, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

int month_length(int month, bool leap) {
    return month == 2 && leap ? 29 : kMonthLengths[month - 1];
}

}  // namespace

std::optional<CalendarDate> serial_to_date(int32_t serial) {
    if (serial < 0 || serial > kLastSerial) return std::nullopt;
    if (serial == 0) return CalendarDate{0, 1, 0};

    // Each block of four years starts with its leap year.
    const int32_t t = serial - 1;
    // Serial 367 gives t = 366, so r = 366 lies just past the leap year; less 366 it is 0, which
    // makes 1 January of year 1.
    int year = 4 * (t / kDaysIn4Years);
    int r = t % kDaysIn4Years;
    bool leap = r < kDaysInLeapYear;
    if (!leap) {
        r -= kDaysInLeapYear;
        year += 1 + r / kDaysInYear;
        r %= kDaysInYear;
    }
    int day = r + 1;
    int month = 1;
    while (day > month_length(month, leap)) {
        day -= month_length(month, leap);
        ++month;
    }
    return CalendarDate{year, month, day};
}

std::optional<int32_t> date_to_serial(int year, int month, int day) {
    if (year < 0 || year > kLastYear || month < 1 || month > 12) return std::nullopt;
    const bool leap = year % 4 == 0;
    if (day < 1 || day > month_length(month, leap)) return std::nullopt;
    // The last term counts the leap years before this one: 0 for year 0, 1 for years 1 to 4, 2 for
    // year 5.
    int32_t serial = day + kDaysInYear * year + (year + 3) / 4;
    for (int m = 1; m < month; ++m) serial += month_length(m, leap);
    return serial;
}

std::string_view month_name(int month) { return kMonthNames.substr(3 * (month - 1), 3); }

}  // namespace clc
