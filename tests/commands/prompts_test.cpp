/*
 * Checks the reader of plain whole numbers, then drives the number, text, value and column-width
 * prompts with scripted keys and compares the answer, the screen, the beeps and the mode they
 * leave. The ask() helpers call one prompt directly through with_keys(), without the main loop, on
 * a screen drawn afresh for each script. A script that ends while the prompt still waits leaves
 * the screen as it was at that moment, which is how a half-finished dialogue is examined. The
 * worksheet is kept between the scripts of one test, so a width left by one is where the next
 * starts.
 */
#include <cstring>

#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "menu_fixture.h"
#include "number/cell_number.h"

namespace clc {
namespace {

using test::MenuTest;

TEST(WholeNumber, SignAndDigitsOnlyWithin16Bits) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // 65535 is the largest value taken. 65536 and 65539 would wrap to 0 and 3 if cut to 16 bits,
    // so the reader must notice the overflow instead of returning the low bits. Blanks on either
    // side, a lone sign and a second sign are refused, not skipped.
    const Case cases[] = {
        {"0", 0},          {"12", 12},         {"+7", 7},           {"-7", -7},
        {"65535", 65535},  {"65536", {}},      {"65539", {}},       {"999999", {}},
        {"", {}},          {"-", {}},          {"1a", {}},          {"1 ", {}},
        {" 1", {}},        {"1.0", {}},        {"--1", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_whole_number(c.text), c.value) << '"' << c.text << '"';
}

constexpr std::string_view kIterationPrompt = "Enter iteration count (1..50): ";
constexpr std::string_view kIterationFailure = "Illegal iteration count";

class NumberPromptTest : public MenuTest {
protected:
    static std::optional<int16_t> ask(std::string_view keys) {
        // Stays empty both when the prompt is cancelled and when the keys run out first, so a case
        // that expects no answer can't tell the two apart.
        std::optional<int16_t> answer;
        with_keys(keys, [&] { answer = number_prompt(1, 1, 50, kIterationPrompt, kIterationFailure); });
        return answer;
    }
};

TEST_F(NumberPromptTest, AnswersAndCancel) {
    struct Case {
        const char* keys;
        std::optional<int16_t> answer;
        int beeps;
    };
    // In the last case 1 opens the editor, HOME and the minus sign make it -1, ENTER is refused
    // with the single beep, the next ENTER leaves the message, and ESC cancels at the prompt that
    // has come back.
    const Case cases[] = {
        {"~", 1, 0},                 // the default shown
        {"{ESC}", {}, 0},
        {"25~", 25, 0},
        {"x{LEFT}25~", 25, 2},       // keys before a digit beep
        {"50~", 50, 0},
        {"3{ESC}{ESC}~", 1, 0},      // ESC in the editor shows the prompt again
        {"1{HOME}-~~{ESC}", {}, 1},  // -1 is below the limit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ask(c.keys), c.answer) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
    }
}

TEST_F(NumberPromptTest, RefusesANumberOutsideTheLimitsWithItsMessage) {
    ask("1");
    EXPECT_EQ(row(1), "Enter iteration count (1..50): 1");
    EXPECT_EQ(g_program.mode, Mode::Edit);

    ask("");
    EXPECT_EQ(g_screen.cursor_column, 31);   // the start of the number

    ask("80~");
    EXPECT_EQ(row(24).substr(0, kIterationFailure.size()), kIterationFailure);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(g_program.mode, Mode::Edit);

    ask("80~x~");
    EXPECT_EQ(beeps(), 2);   // only ENTER or ESC leave the message
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(row(1), "Enter iteration count (1..50): 1");   // the old default again

    EXPECT_EQ(ask("0~{ESC}7~"), 7);
    // 65537 cut to 16 bits would be 1, which lies within 1..50, so the limits have to be checked
    // before the number is narrowed. The second ENTER leaves the message and 8 is then taken.
    EXPECT_EQ(ask("65537~~8~"), 8);
}

// Help screens cover the bottom line; the refusal waiting there comes back.
TEST_F(NumberPromptTest, RefusalStaysAfterHelp) {
    // Wipes the screen from row 3 to the bottom, so the message on row 24 is there afterwards only
    // if the prompt draws it again.
    g_key_hooks.show_help = [] { clear_lines(3, kHeight - 3); };
    ask("80~{HELP}");
    EXPECT_EQ(row(24).substr(0, kIterationFailure.size()), kIterationFailure);
    EXPECT_EQ(ask("80~{HELP}~9~"), 9);
    EXPECT_EQ(row(24), "");

    // The width prompt has its own path from pointing to typing: RIGHT changes the width first,
    // then 80 is typed and refused, and its message must survive help as well.
    with_keys("{RIGHT}80~{HELP}", [] { width_prompt("Enter column width (1..72): ", current_window().global_width); });
    EXPECT_EQ(row(24).substr(0, 20), "Illegal column width");
}

TEST_F(MenuTest, TextPromptEditsTheCallersText) {
    char buffer[8] = "abc";
    bool done = false;
    auto ask = [&](std::string_view keys, bool show_current) {
        // Restored before each script because an accepted answer overwrites the buffer.
        std::strcpy(buffer, "abc");
        with_keys(keys, [&] {
            // Column 0 of row 1; the prompt starts at the output position set here.
            set_output_position(0, 1);
            done = text_prompt("Enter: ", buffer, sizeof buffer, show_current);
        });
    };

    ask("d~", true);
    EXPECT_TRUE(done);
    EXPECT_STREQ(buffer, "abcd");

    ask("xy~", false);
    EXPECT_STREQ(buffer, "xy");

    ask("d{ESC}{ESC}", true);
    EXPECT_FALSE(done);
    EXPECT_STREQ(buffer, "abc");

    // abc leaves room for four more characters before the terminating zero: d, e, f and g go in,
    // and h, i and j beep once each.
    ask("defghij~", true);   // seven characters fit in eight bytes
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(beeps(), 3);

    ask("", true);
    EXPECT_EQ(row(1), "Enter: abc");
    EXPECT_EQ(g_program.mode, Mode::Edit);
}

class ValuePromptTest : public MenuTest {
protected:
    // Nothing while the prompt still asks when the keys run out.
    static std::optional<bool> ask(std::string_view keys, double& value, bool show_current, bool retry) {
        bool answered = false;
        // Three outcomes are kept apart: no value while the prompt is still asking, true for an
        // accepted answer and false for a cancelled one.
        if (!with_keys(keys, [&] { answered = value_prompt(value, "Start: ", {0, 2}, show_current, retry); }))
            return std::nullopt;
        return answered;
    }
};

TEST_F(ValuePromptTest, ShowsTheValueWhichEnterKeepsAndEscCancels) {
    double value = 2.5;
    EXPECT_EQ(ask("", value, true, true), std::nullopt);
    EXPECT_EQ(row(2), "Start: 2.5");
    // The cursor stands on the first character of the value, just after the seven characters of
    // the prompt text.
    EXPECT_EQ(g_screen.cursor_column, 7);
    EXPECT_EQ(g_program.mode, Mode::Edit);

    EXPECT_EQ(ask("~", value, true, true), true);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(ask("{ESC}", value, true, true), false);
    EXPECT_EQ(ask("7{ESC}{ESC}{ESC}", value, true, true), false);   // back to the value shown, then cancelled
    EXPECT_EQ(value, 2.5);

    EXPECT_EQ(ask("{DEL}17~", value, true, true), true);   // a non-character key beeps
    EXPECT_EQ(value, 17);
    EXPECT_EQ(beeps(), 1);
}

TEST_F(ValuePromptTest, WithoutTheValueShownOnlyBreakCancels) {
    double value = 3;
    EXPECT_EQ(ask("{ESC}{ESC}", value, false, true), std::nullopt);   // ESC alone keeps asking
    EXPECT_EQ(row(2), "Start:");
    // A cancelled prompt leaves the caller's number alone, even with a 5 already typed.
    EXPECT_EQ(ask("5{BREAK}", value, false, true), false);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(ask("-4.5~", value, false, true), true);
    EXPECT_EQ(value, -4.5);
}

TEST_F(ValuePromptTest, SyntaxErrorWithRetryWarnsAndAsksAgain) {
    double value = 0;
    ask("1+~", value, true, true);
    EXPECT_EQ(row(24).substr(0, 20), "Illegal number input");
    EXPECT_EQ(g_program.mode, Mode::Error);

    // An arbitrary mark: the error dialogue may set its own help context while it is up, but the
    // caller's must be back once the prompt returns.
    g_program.help_context = 77;
    EXPECT_EQ(ask("1+~~9~", value, true, true), true);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(g_program.help_context, 77);
    // The error is recorded even though the retry went on to accept 9.
    EXPECT_EQ(take_last_error().number, Err::IllegalNumberInput);
}

TEST_F(ValuePromptTest, SyntaxErrorWithoutRetryReportsTheError) {
    double value = 1;
    // with_keys() catches only the end of the script, so the jump back to the main loop passes
    // through ask() and the prompt never returns an answer.
    EXPECT_THROW(ask("1+~~", value, true, false), ResumeMainLoop);
    EXPECT_EQ(take_last_error().number, Err::IllegalNumberInput);
    EXPECT_EQ(value, 1);
}

TEST_F(ValuePromptTest, FormulasAreEvaluated) {
    // Puts 4 in B2, since columns and rows count from 0. The pointer then moves to C5, away from
    // both A1 and B2, so the reference has to resolve correctly from another cell: 4 * 3 = 12.
    push_double(4);
    store_number({1, 1});
    current_window().pointer_column = 2;
    current_window().pointer_row = 4;
    double value = 0;
    EXPECT_EQ(ask("B2*3~", value, false, false), true);
    EXPECT_EQ(value, 12);
    // The prompt must take its result off the evaluation stack; a leftover would stay there for
    // the next calculation.
    EXPECT_EQ(stack_depth(), 0);
}

class WidthPromptTest : public MenuTest {
protected:
    // Nothing while the prompt still asks when the keys run out.
    static std::optional<bool> ask(std::string_view keys) {
        bool done = false;
        // Passed by reference because the prompt writes each step into the live width, which the
        // window is then drawn from.
        uint8_t& width = current_window().column_widths[0];
        if (!with_keys(keys, [&] { done = width_prompt("Enter column width (1..72): ", width); })) return std::nullopt;
        return done;
    }

    static uint8_t width_of_a() { return current_window().column_widths[0]; }
    static void set_width_of_a(uint8_t w) { current_window().column_widths[0] = w; }
    // Where column B's letter is drawn on the border row.
    static size_t b_letter() { return row(3).find('B'); }

    void SetUp() override {
        MenuTest::SetUp();
        // An explicit 9 instead of 0, which stands for the global width, so the tests can compare
        // the field itself with the old width.
        current_window().column_widths[0] = 9;
    }
};

TEST_F(WidthPromptTest, LeftAndRightWidenTheColumnOnScreenAtOnce) {
    EXPECT_EQ(ask("{RIGHT 3}"), std::nullopt);
    EXPECT_EQ(width_of_a(), 12);
    // Four columns of row numbers, the 12 of column A, then 4 more to the middle of a column B
    // that is 9 wide.
    EXPECT_EQ(b_letter(), 4u + 12 + 4);
    EXPECT_EQ(row(1), "Enter column width (1..72): 12");
    EXPECT_EQ(g_program.mode, Mode::Point);

    set_width_of_a(9);
    EXPECT_EQ(ask("{RIGHT 3}{LEFT}{ESC}"), false);
    EXPECT_EQ(width_of_a(), 9);
    EXPECT_EQ(b_letter(), 4u + 9 + 4);

    EXPECT_EQ(ask("{RIGHT 3}~"), true);   // from 9 again
    EXPECT_EQ(width_of_a(), 12);
}

TEST_F(WidthPromptTest, EndsOfTheWidthsBeep) {
    set_width_of_a(1);
    EXPECT_EQ(ask("{LEFT}~"), true);
    EXPECT_EQ(width_of_a(), 1);
    set_width_of_a(72);
    EXPECT_EQ(ask("{RIGHT}~"), true);
    EXPECT_EQ(width_of_a(), 72);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(ask("x~"), true);
    EXPECT_EQ(beeps(), 1);
}

TEST_F(WidthPromptTest, TypedWidths) {
    EXPECT_EQ(ask("15~"), true);
    EXPECT_EQ(width_of_a(), 15);
    // A typed width is stored without being drawn, so the prompt must leave the redraw requested.
    EXPECT_TRUE(g_program.redraw_all);

    set_width_of_a(9);
    EXPECT_EQ(ask("{RIGHT}80~"), std::nullopt);
    EXPECT_EQ(row(24).substr(0, 20), "Illegal column width");
    EXPECT_EQ(beeps(), 1);

    set_width_of_a(9);
    // RIGHT makes it 10, 80 is refused, one ENTER leaves the message and the last accepts the
    // restored 9.
    EXPECT_EQ(ask("{RIGHT}80~~~"), true);   // after the message the width is the old one again
    EXPECT_EQ(width_of_a(), 9);
    EXPECT_EQ(ask("{RIGHT}7{ESC}{ESC}{ESC}"), false);
    EXPECT_EQ(width_of_a(), 9);
}

TEST_F(MenuTest, GlobalWidthPromptMovesEveryColumn) {
    with_keys("{LEFT 3}", [] { width_prompt("Enter global column width (1..72): ", current_window().global_width); });
    EXPECT_EQ(current_window().global_width, 6);
    // The global width falls from 9 to 6, so A and B take 12 columns after the row numbers and the
    // letter sits (6 - 1) / 2 = 2 into C.
    EXPECT_EQ(row(3).find('C'), 4u + 6 + 6 + 2);
}

}  // namespace
}  // namespace clc
