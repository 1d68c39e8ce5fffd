/*
 * Pins the exact text that numbers take in a worksheet cell under a one-byte format code. Most
 * tests go through format_real, which renders the number, aligns it in the column and writes a
 * terminated string. Numbers normally stand at the right with one place kept behind them, and a
 * text that does not fit or cannot be shown becomes asterisks. The last tests check format_value,
 * which takes its number from the shared number stack, the single renderers before alignment, and
 * the short indicator that describes a code.
 */
#include <gtest/gtest.h>

#include <string>

#include "number/format.h"
#include "number/format_code.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// The returned length must agree with the terminator, hence the check on out[n]; the array has one
// element more than kRenderedMax to hold it.
std::string field(const ExtReal& x, uint8_t code, int width) {
    char out[kRenderedMax + 1];
    const int n = format_real(x, code, width, out);
    EXPECT_EQ(out[n], '\0');
    return std::string(out, size_t(n));
}
std::string field(double v, uint8_t code, int width) { return field(from_double(v), code, width); }

// Width 0 asks for the bare text, without padding or the trailing blank; a failure then shows as
// eight asterisks.
struct Case {
    double value;
    uint8_t code;
    int width;
    const char* text;
};

void expect_fields(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        // The code is printed in hex, and the stream must be switched back because it would keep
        // that base for the width.
        EXPECT_EQ(field(c.value, c.code, c.width), c.text)
            << c.value << " in format 0x" << std::hex << int(c.code) << std::dec << " width " << c.width;
    }
}

// The high digit of a code picks the format and the low digit the number of decimals, so 0x22 is
// currency with two. In the 0x70 group the low digit picks a format instead.
constexpr uint8_t F0 = 0x00, F2 = 0x02, S0 = 0x10, S1 = 0x11, S2 = 0x12, C2 = 0x22, P0 = 0x30, P1 = 0x31,
                  P2 = 0x32, K0 = 0x40, K2 = 0x42, G = kFormatGeneral, Bar = kFormatBar, D1 = kFormatDate1,
                  D2 = kFormatDate2, D3 = kFormatDate3;

TEST(FormatValue, Fixed) {
    // Halves round away from zero on both sides. A nonzero value that rounds to zero loses its
    // sign and the digit before the point, so -0.004 gives ".00", while a true 0 gives "0.00".
    expect_fields({
        {0.005, F2, 0, "0.01"},    {-0.005, F2, 0, "-0.01"},   {0.001, F2, 0, ".00"},
        {-0.004, F2, 0, ".00"},    {0, F2, 0, "0.00"},         {5, F2, 0, "5.00"},
        {-12, F0, 0, "-12"},       {12.5, F0, 0, "13"},        {-12.5, F0, 0, "-13"},
        {0.4, F0, 0, "0"},         {0.5, F0, 0, "1"},          {0.125, F2, 0, "0.13"},
        {32768, F0, 0, "32768"},   {-32768, F2, 0, "-32768.00"},
        {1234567.891, F2, 0, "1234567.89"},
        {0.1, 0x0F, 0, "0.100000000000000"},
        {1e19, F0, 0, "10000000000000000000"},
        {1e20, F0, 0, "********"},                // beyond it
        {1e300, F2, 9, "*********"},              // overflow while scaling
    });
}

TEST(FormatValue, TheNudgeTakesNearIntegersUp) {
    expect_fields({{2.9999999999999996, F0, 0, "3"}, {1.9999999999999998, D1, 0, "02-Jan-00"}});
}

// From 2^51 up the nudge is a half unit or more: an integer, given or
// reached by rounding, must not be carried to the next one.
TEST(FormatValue, LargeIntegersKeepTheirValue) {
    expect_fields({
        {0x1p51, F0, 0, "2251799813685248"},           {1e16, F0, 0, "10000000000000000"},
        {0x1p52 + 1, F0, 0, "4503599627370497"},       {-0x1p53, F0, 0, "-9007199254740992"},
        {0x1p51, F2, 0, "2251799813685248.00"},        {1e16, K0, 0, "10,000,000,000,000,000"},
        {0x1p53, C2, 0, "$9,007,199,254,740,992.00"},  {-1e16, C2, 0, "($10,000,000,000,000,000.00)"},
        {0x1p52, P0, 0, "450359962737049600%"},
        {0x1p52 - 0.5, F0, 0, "4503599627370496"},      // rounds to an integer, then stays
        {0x1p51 + 0.5, F0, 0, "2251799813685249"},      // half away from zero
        {2.675, F2, 0, "2.68"},                         // the nudge still serves fractions
    });
}

TEST(FormatValue, Scientific) {
    // Rounding can carry into the exponent: 9.999 becomes 10.00 and has to be shown as 1.00E+01.
    // The exponent has two digits, so 1e100 and 1e-100 cannot be shown.
    expect_fields({
        {9.999, S2, 0, "1.00E+01"},  {45678, S2, 0, "4.57E+04"},   {-45678, S2, 0, "-4.57E+04"},
        {-0.5, S2, 0, "-5.00E-01"},  {0.00012, S1, 0, "1.2E-04"},  {0, S2, 0, "0.00E+00"},
        {9.6, S0, 0, "1E+01"},       {1, S0, 0, "1E+00"},          {1e99, S2, 0, "1.00E+99"},
        {1e100, S2, 0, "********"},  {1e-100, S2, 0, "********"},  {-1e200, S2, 10, "**********"},
    });
}

TEST(FormatValue, CommaCurrencyAndPercent) {
    // Negative numbers stand in parentheses, and the closing one fills the place where positive
    // numbers have their blank, which keeps the decimal points of a column in line. Percent
    // multiplies by 100 first, so 1e18 becomes 1e20 and is too large, as it is in the fixed
    // format.
    expect_fields({
        {-4567.5, K2, 12, "  (4,567.50)"},  // no blank after the parenthesis
        {4567.5, K2, 12, "   4,567.50 "},
        {4567890, K0, 0, "4,567,890"},      {456, K0, 0, "456"},        {1000, K0, 0, "1,000"},
        {-123456, K0, 0, "(123,456)"},      {0.001, K2, 0, ".00"},      {0.5, K2, 0, "0.50"},
        {-5, C2, 9, "  ($5.00)"},           {5, C2, 9, "   $5.00 "},
        {1234567.5, C2, 0, "$1,234,567.50"}, {-0.5, C2, 0, "($0.50)"},
        {0.5, P0, 5, "  50%"},              // the percent sign takes the blank's place
        {0.125, P1, 0, "12.5%"},            {-0.05, P2, 0, "-5.00%"},  {1, P0, 0, "100%"},
        {1e18, P0, 0, "********"},
    });
}

TEST(FormatValue, General) {
    // Decimals are cut to fill the column, and a number whose integer part is too wide changes to
    // scientific. That form also keeps a place free in front: 1E+15 with its blank is six
    // characters, yet width 6 gives asterisks and width 7 shows it. At width 0 up to ten decimals
    // are shown.
    expect_fields({
        {32767, G, 9, "   32767 "},         {-32767, G, 0, "-32767"},      {32768, G, 0, "32768"},
        {1.0 / 3, G, 9, "0.333333 "},       {-1.0 / 3, G, 9, "-0.33333 "}, {2.0 / 3, G, 9, "0.666666 "},
        {1.0 / 3, G, 0, "0.3333333333"},    {0.5, G, 0, "0.5"},           {1e-5, G, 0, "0.00001"},
        {4567.5678, G, 9, "4567.567 "},     // cut, not rounded
        {456789.5, G, 8, "456789. "},       // the point stays
        {123456.25, G, 0, "123456.25"},     {123456789, G, 0, "123456789"},
        {123456789, G, 9, " 1.2E+08 "},     // integer part too wide for the column
        {1e15, G, 9, " 1.0E+15 "},          {1e15, G, 7, " 1E+15 "},       {1e15, G, 6, "******"},
        {1e15, G, 0, "1.0000000E+15"},      {1.5e14, G, 0, "1.5000000E+14"},
        {1e-10, G, 9, " 1.0E-10 "},         {1e30, G, 20, "   1.0000000000E+30 "},
        {100000.5, G, 5, "*****"},
    });
}

TEST(FormatValue, UnusedCodesShowAsGeneral) {
    for (uint8_t code : {0x50, 0x6F, 0x75, 0x76, 0x7E, 0x7F}) {
        EXPECT_EQ(field(0.5, code, 0), "0.5") << int(code);
    }
    EXPECT_EQ(field(0.5, 0x82, 0), "0.50");  // protection bit ignored
}

TEST(FormatValue, Bar) {
    // A bar has one sign for each unit and needs no blank behind it, so 80 signs fill a width of
    // 80 and 81 is too many. 65535 would be -1 in 16 bits and must not come out as a single minus.
    expect_fields({
        {3, Bar, 9, "+++"},  {-3, Bar, 9, "---"},  {0, Bar, 9, "."},     {0.7, Bar, 9, "."},
        {2.9999999999999996, Bar, 0, "+++"},       {5, Bar, 3, "***"},   {81, Bar, 9, "*********"},
        {81, Bar, 0, "********"},                  {65535, Bar, 9, "*********"},
        {70000, Bar, 9, "*********"},
    });
    EXPECT_EQ(field(80, Bar, 80), std::string(80, '+'));
    EXPECT_EQ(field(-80, Bar, 0), std::string(80, '-'));
}

TEST(FormatValue, Dates) {
    // Years from 2000 on take four digits. "01-Jan-2000" with its blank needs 12 places, so width
    // 10 holds a 1900s date but not this one.
    expect_fields({
        {60, D1, 10, "29-Feb-00 "},     {61, D1, 10, "01-Mar-00 "},      {0, D1, 10, "00-Jan-00 "},
        {36526, D1, 12, "01-Jan-2000 "}, {36526, D1, 10, "**********"}, {73050, D1, 12, "31-Dec-2099 "},
        {73051, D1, 10, "**********"},  {-1, D1, 10, "**********"},     {1e10, D1, 10, "**********"},
        {31121.75, D1, 0, "15-Mar-85"}, {31121, D2, 9, "  15-Mar "},    {31121, D3, 0, "Mar-85"},
        {36526, D3, 0, "Jan-2000"},     {73051, D2, 0, "********"},
    });
}

TEST(FormatValue, SpecialValues) {
    // The trailing blank counts here too: ERR needs a width of 4 and NA a width of 3.
    struct { ExtReal value; uint8_t code; int width; const char* text; } cases[] = {
        {kErr, G, 3, "***"},  {kErr, G, 4, "ERR "},      {kErr, G, 0, "ERR"},
        {kNa, G, 9, "      NA "}, {kNa, F2, 0, "NA"},     {kNa, G, 2, "**"},
        {kErr, Bar, 5, " ERR "},  // specials are aligned as numbers even in the bar format
        {kErr, D1, 9, "     ERR "},
    };
    for (const auto& c : cases) EXPECT_EQ(field(c.value, c.code, c.width), c.text) << c.text;
}

TEST(FormatValue, FieldNeverPassesTheBuffer) {
    // Only three characters and the terminator fit, so the padded field "   12345 " is cut to its
    // three leading blanks.
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(format_real(from_double(12345), G, 9, out), 3);
    EXPECT_EQ(std::string(out), "   ");
    EXPECT_EQ(format_real(from_double(1e20), F0, 0, out), 3);
    EXPECT_EQ(std::string(out), "***");
}

TEST(FormatValue, PopsTheTopOfTheNumberStack) {
    // The stack is shared with other tests, so it is emptied before use and again at the end, when
    // the 7 is still on it.
    reset_number_stack();
    push_double(7);
    push_double(-4567.5);
    char out[kRenderedMax + 1];
    EXPECT_EQ(format_value(K2, 0, out), 10);
    EXPECT_STREQ(out, "(4,567.50)");
    EXPECT_EQ(stack_depth(), 1);
    reset_number_stack();
}

TEST(FormatRenderers, EndInOneBlankCountedInTheLength) {
    // The same RenderedText serves every call, so each renderer must replace the earlier text and
    // not append to it. The bar is the exception to the trailing blank. As a date, 1234.5 is cut
    // to serial 1234, which is 18 May 1903.
    RenderedText t;
    const ExtReal x = from_double(1234.5);
    ASSERT_TRUE(format_fixed(x, 1, t));
    EXPECT_EQ(t.text(), "1234.5 ");
    ASSERT_TRUE(format_scientific(x, 1, t));
    EXPECT_EQ(t.text(), "1.2E+03 ");
    ASSERT_TRUE(format_comma(x, 0, t));
    EXPECT_EQ(t.text(), "1,235 ");
    ASSERT_TRUE(format_currency(x, 0, t));
    EXPECT_EQ(t.text(), "$1,235 ");
    ASSERT_TRUE(format_general(x, 9, t));
    EXPECT_EQ(t.text(), "1234.5 ");
    ASSERT_TRUE(format_date2(x, t));
    EXPECT_EQ(t.text(), "18-May ");
    ASSERT_TRUE(format_bar(from_double(2), t));
    EXPECT_EQ(t.text(), "++");
}

TEST(FormatIndicator, EveryKindOfCode) {
    // Indicators do not follow the rendering for unused codes: 0x75 and 0x76 show numbers as
    // general, yet give (T) and (?) here. The decimals are written in decimal, so 0x0F gives F15.
    struct { uint8_t code; const char* text; } cases[] = {
        {0x02, "(F2) "}, {0x00, "(F0) "}, {0x0F, "(F15) "}, {0x12, "(S2) "}, {0x22, "(C2) "},
        {0x32, "(P2) "}, {0x42, "(,2) "}, {0x70, "(+) "}, {0x71, "(G) "}, {0x72, "(D1) "},
        {0x73, "(D2) "}, {0x74, "(D3) "}, {0x75, "(T) "},
        {0x82, "(F2) "},                   // the protection bit does not show
        {0x55, "(?5) "}, {0x76, "(?) "},   // codes no command makes
        {0x78, "(+) "}, {0x7B, "(D10) "}, {0x7C, "(D11) "}, {0x7D, "(T) "},
        {0x7F, ""}, {0xFF, ""},            // the default format has no indicator
    };
    for (const auto& c : cases) EXPECT_EQ(format_indicator(c.code).text(), c.text) << int(c.code);
}

}  // namespace
}  // namespace clc
