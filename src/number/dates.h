// Serial day numbers: day 1 is 1 January 1900, every year divisible by four
// is a leap year (1900 included), and the last day is 31 December 2099.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace clc {

inline constexpr int32_t kLastSerial = 73050;   // 31 December 2099
inline constexpr int kLastYear = 199;           // years are counted from 1900

struct CalendarDate {
    int year = 0;    // since 1900
    int month = 1;   // 1 .. 12
    int day = 0;     // 1 .. 31; 0 only for serial 0
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Serial 0 is day 0 of January 1900; negative serials and those after
// kLastSerial have no date.
std::optional<CalendarDate> serial_to_date(int32_t serial);

// Fails for a year outside 0 .. kLastYear, a month outside 1 .. 12 or a day
// that the month does not have.
std::optional<int32_t> date_to_serial(int year, int month, int day);

// The three-letter name of a month 1 .. 12 ("Jan" .. "Dec").
std::string_view month_name(int month);

}  // namespace clc
