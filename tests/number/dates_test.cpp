/*
 * Checks the conversion between serial day numbers and calendar dates both ways, first on chosen
 * boundary serials and then over the whole range from 1 to kLastSerial. Years count from 1900.
 * Because 29 February 1900 is accepted as serial 60, later serials run one ahead of the true day
 * count. The remaining tests cover serial 0, numbers outside the range and impossible dates.
 */
#include "number/dates.h"

#include <gtest/gtest.h>

namespace clc {
namespace {

struct SerialCase {
    int32_t serial;
    CalendarDate date;
};

// Both directions agree on every valid serial listed here.
constexpr SerialCase kSerials[] = {
    {1, {0, 1, 1}},          // 1 January 1900
    {31, {0, 1, 31}},
    {59, {0, 2, 28}},
    {60, {0, 2, 29}},        // 1900 counts as a leap year
    {61, {0, 3, 1}},
    {366, {0, 12, 31}},
    {367, {1, 1, 1}},
    {1461, {3, 12, 31}},     // end of the first block of four years
    {1462, {4, 1, 1}},
    {31121, {85, 3, 15}},
    {36526, {100, 1, 1}},
    {36585, {100, 2, 29}},
    {73050, {199, 12, 31}},  // the last valid day
};

TEST(Dates, SerialAndDateAgree) {
    for (const auto& c : kSerials) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(serial_to_date(c.serial), c.date);
        EXPECT_EQ(date_to_serial(c.date.year, c.date.month, c.date.day), c.serial);
    }
}

TEST(Dates, EverySerialRoundTrips) {
    int32_t expected = 1;
    for (int32_t s = 1; s <= kLastSerial; ++s) {
        auto d = serial_to_date(s);
        ASSERT_TRUE(d.has_value()) << s;
        ASSERT_EQ(date_to_serial(d->year, d->month, d->day), expected++) << s;
    }
}

// The conversion is one-way here: date_to_serial refuses {0, 1, 0} below, which is why the round
// trip starts at 1.
TEST(Dates, SerialZeroIsDayZeroOfJanuary1900) {
    EXPECT_EQ(serial_to_date(0), (CalendarDate{0, 1, 0}));
}

TEST(Dates, SerialsOutsideTheCalendarHaveNoDate) {
    for (int32_t s : {-1, kLastSerial + 1, 100000, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(serial_to_date(s).has_value()) << s;
    }
}

TEST(Dates, InvalidDatesAreRefused) {
    // Years 1 and 99 are 1901 and 1999, so neither has a 29 February.
    struct { int y, m, d; } cases[] = {
        {200, 1, 1}, {-1, 12, 31}, {1, 2, 29}, {0, 13, 1}, {0, 0, 1},
        {0, 1, 0}, {0, 1, 32}, {0, 4, 31}, {99, 2, 29}, {199, 12, 32},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(date_to_serial(c.y, c.m, c.d).has_value()) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(Dates, MonthNames) {
    EXPECT_EQ(month_name(1), "Jan");
    EXPECT_EQ(month_name(2), "Feb");
    EXPECT_EQ(month_name(12), "Dec");
}

}  // namespace
}  // namespace clc
