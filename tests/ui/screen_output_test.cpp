/*
 * Checks the screen output functions through a fake screen that records what is written. These
 * functions keep a current target, position and attribute between calls, so each test picks a
 * target, writes, and then reads back either the fake's cells or a global line buffer. The tests
 * cover number and column formats, cutting at the edges of screen and buffer, clearing, and the
 * return to a buffer target after a screen scope.
 */
#include "ui/screen_output.h"

#include <gtest/gtest.h>

#include <cstring>

#include "screen_fake.h"

namespace clc {
namespace {

using test::g_fake;

class ScreenOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::install_fake_screen();
        reset_output();
    }
};

TEST_F(ScreenOutputTest, ColumnNames) {
    struct Case { int column; const char* name; };
    // The pairs sit on either side of each change of length or first letter. 255 is 9 * 26 + 21,
    // which gives I, the ninth letter, then V, the twenty-second.
    const Case cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {255, "IV"}};
    for (const Case& c : cases) {
        output_to_line_buffer(LineBuffer::Second);
        put_column_name(c.column);
        EXPECT_EQ(std::string(g_second_line, output_position().column), c.name) << c.column;
    }
}

TEST_F(ScreenOutputTest, Decimals) {
    set_output_position(0, 5);
    put_decimal(0);
    put_char(' ');
    put_decimal(65535);
    put_char(' ');
    put_signed_decimal(-32768);
    put_char(' ');
    put_signed_decimal(7);
    put_char(' ');
    put_decimal32(4000000000u);
    // The fake's text() takes the row first, while set_output_position() takes the column first.
    // The output is 27 characters, so three blanks follow it.
    EXPECT_EQ(g_fake.text(5, 0, 30), "0 65535 -32768 7 4000000000   ");
}

TEST_F(ScreenOutputTest, TextStopsAtNulAndAtTheRightEdge) {
    set_output_position(76, 2);
    // The explicit length of 12 carries the NUL and the xyz behind it into the view. A plain
    // literal would end at the NUL and test nothing.
    put_text(std::string_view("abcdefgh\0xyz", 12));
    EXPECT_EQ(g_fake.text(2, 76, 4), "abcd");
    EXPECT_EQ(g_fake.at(0, 3), ' ');           // nothing wraps
    EXPECT_EQ(output_position().column, 84);   // the position still advances
    set_output_position(0, 2);
    put_text_max("123456", 3);
    EXPECT_EQ(g_fake.text(2, 0, 4), "123 ");
}

TEST_F(ScreenOutputTest, AttributeGoesWithEachCharacter) {
    set_output_position(10, 1);
    set_attribute(Attr::Highlighted);
    put_text("ab");
    set_attribute(Attr::Normal);
    put_char('c');
    EXPECT_EQ(g_fake.attr(10, 1), Attr::Highlighted);
    EXPECT_EQ(g_fake.attr(11, 1), Attr::Highlighted);
    EXPECT_EQ(g_fake.attr(12, 1), Attr::Normal);
}

TEST_F(ScreenOutputTest, BufferTargetDropsBeyondCapacity) {
    output_to_line_buffer(LineBuffer::Entry);
    put_blanks(kLineBufferSize - 2);
    put_text("xyz");
    // Unlike on the screen, the position stops at the capacity: z is dropped and not counted.
    EXPECT_EQ(output_position().column, kLineBufferSize);
    EXPECT_EQ(g_entry_line[kLineBufferSize - 2], 'x');
    EXPECT_EQ(g_entry_line[kLineBufferSize - 1], 'y');
    EXPECT_EQ(g_fake.calls, 0);   // nothing reached the screen

    char small[4] = {'-', '-', '-', '-'};
    // The capacity is one less than the array, so the last dash shows a write past the end, and
    // the first shows that output starts at column 1.
    output_to_buffer(small, 3);
    set_output_position(1, 0);
    put_text("abc");
    EXPECT_EQ(std::string(small, 4), "-ab-");
    output_to_screen();
    EXPECT_TRUE(output_is_screen());
}

TEST_F(ScreenOutputTest, ClearingLeavesThePosition) {
    for (int r = 0; r < 25; ++r) {
        set_output_position(0, r);
        put_text(std::string(80, 'x'));
    }
    set_output_position(70, 0);
    clear_to_end_of_line();
    EXPECT_EQ(g_fake.text(0, 68, 12), "xx          ");
    EXPECT_EQ(output_position().column, 70);

    clear_panel();
    EXPECT_EQ(g_fake.row(1), std::string(80, ' '));
    EXPECT_EQ(g_fake.row(2), std::string(80, ' '));
    EXPECT_EQ(g_fake.row(3), std::string(80, 'x'));
    // On the bottom row only the left 40 columns are cleared.
    EXPECT_EQ(g_fake.row(24), std::string(40, ' ') + std::string(40, 'x'));

    clear_lines(20, 10);   // cut at the last row
    EXPECT_EQ(g_fake.row(19), std::string(80, 'x'));
    EXPECT_EQ(g_fake.row(24), std::string(80, ' '));
}

TEST_F(ScreenOutputTest, ScreenScopeRestoresABufferTarget) {
    output_to_line_buffer(LineBuffer::Second);
    put_text("ab");
    {
        ScreenOutputScope screen;
        set_output_position(0, 0);
        put_text("on screen");
    }
    // The c must follow ab, so the scope has to bring back the buffer's column as well as the
    // target.
    put_text("c");
    EXPECT_EQ(std::string(g_second_line, 3), "abc");
    EXPECT_EQ(g_fake.text(0, 0, 9), "on screen");
}

}  // namespace
}  // namespace clc
