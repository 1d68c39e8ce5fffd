/*
 * Feeds text to read_number and checks both of its results: the returned pointer, which shows
 * where reading stopped, and the number left on the number stack. A table covers accepted and
 * refused texts, comparing values by their stored bits. Further tests take results off as exact
 * integers, or use digit strings long enough to strain the mantissa and the range of a double.
 */
#include "formula/number_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "number/number_stack.h"

namespace clc {
namespace {

struct ReadCase {
    const char* text;
    int used;          // characters used; -1 for failure
    uint64_t stored;   // the number as stored
};

uint64_t bits(double d) { return std::bit_cast<uint64_t>(d); }

// A $ may stand before the sign but not after it: "$-5" reads as -5, "-$5" fails. An E without
// digits is still used up: "2E-" takes 3 characters and gives 2.
const ReadCase kCases[] = {
    {"4567", 4, bits(4567)},
    {"$4567", 5, bits(4567)},
    {"  $12", 5, bits(12)},
    {"-.5", 3, bits(-0.5)},
    {"+3", 2, bits(3)},
    {"$-5", 3, bits(-5)},
    {"12.5%", 5, bits(0.125)},
    {"5%", 2, bits(0.05)},
    {"5%E2", 4, bits(5)},
    {"1.5E3", 5, bits(1500)},
    {"1.5e+3", 6, bits(1500)},
    {"25E-1", 5, bits(2.5)},
    {"1e", 2, bits(1)},
    {"2E-", 3, bits(2)},
    {"1E99", 4, bits(1E99)},
    {"0.1", 3, bits(0.1)},
    {"1.", 2, bits(1)},
    {"-0", 2, 0},            // no negative zero
    {"007", 3, bits(7)},
    {"1.2.3", 3, bits(1.2)},  // a second point ends the number
    {"45 67", 2, bits(45)},
    {"3+4", 1, bits(3)},
    {"1E0099", 6, bits(1E99)},
    {"1E65535", -1, 0},     // in 16 bits but beyond 99
    {"1E65536", -1, 0},     // beyond 16 bits
    {"1E100", -1, 0},
    {"1E-100", -1, 0},
    {"-$5", -1, 0},
    {".", -1, 0},
    {"", -1, 0},
    {"$", -1, 0},
    {"-", -1, 0},
    {"E5", -1, 0},
    {"%", -1, 0},
    {"$$5", -1, 0},
};

TEST(NumberReader, Table) {
    for (const ReadCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // If this number stayed, the depth would be 1 after a failure and 2 after a success, and
        // the checks below would catch it.
        push_one();  // the reader empties the stack first
        const char* end = read_number(c.text);
        if (c.used < 0) {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(stack_depth(), 0);
            continue;
        }
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end - c.text, c.used);
        ASSERT_EQ(stack_depth(), 1);
        // Compared as bits, since -0.0 == 0.0 would let a negative zero pass.
        EXPECT_EQ(std::bit_cast<uint64_t>(pop_double()), c.stored);
    }
}

TEST(NumberReader, TypedMinusZeroIsTheIntegerZero) {
    ASSERT_NE(read_number("-0.0"), nullptr);
    EXPECT_EQ(exact_int(), 0);
}

TEST(NumberReader, IntegersStayExact) {
    ASSERT_NE(read_number("32767"), nullptr);
    EXPECT_EQ(exact_int(), 32767);
    ASSERT_NE(read_number("1.5E1"), nullptr);
    EXPECT_EQ(exact_int(), 15);
    // One past the largest 16-bit integer, so there is no exact integer to return.
    ASSERT_NE(read_number("32768"), nullptr);
    EXPECT_EQ(exact_int(), std::nullopt);
}

// Many digits accumulate in the 64-bit mantissa; too many overflow to ERR.
TEST(NumberReader, LongDigitStrings) {
    ASSERT_NE(read_number("12345678901234567890"), nullptr);
    EXPECT_NEAR(pop_double() / 12345678901234567890.0, 1.0, 1e-15);

    std::string many(400, '9');
    ASSERT_NE(read_number(many.c_str()), nullptr);
    EXPECT_EQ(std::bit_cast<uint64_t>(pop_double()), kStoredErr);

    // This is 1E-301: 301 digits follow the point, and 10^301 still fits in a double, whose limit
    // is about 1.8E308.
    std::string small = "0." + std::string(300, '0') + "1";
    ASSERT_NE(read_number(small.c_str()), nullptr);
    EXPECT_NEAR(pop_double() / 1E-301, 1.0, 1e-14);

    std::string tiny = "0." + std::string(320, '0') + "1";  // 10^321 overflows
    ASSERT_NE(read_number(tiny.c_str()), nullptr);
    EXPECT_EQ(std::bit_cast<uint64_t>(pop_double()), kStoredErr);
}

}  // namespace
}  // namespace clc
