/*
 * Tests two features that move the pointer to typed places: the GOTO key and the range input form.
 * The GOTO tests run whole key scripts through the main loop and then check pointer, window and
 * prompt. The form tests call run_range_input directly and let KeyScriptEnded stop it, so the
 * pointer can be seen while the form is still open; the form puts pointer and window back only
 * when it is left normally.
 */
#include "ready_fixture.h"
#include "ui/range_input.h"

namespace clc {
namespace {

using test::at;
using test::label_of;
using test::pointer;
using test::put_pointer;
using test::ReadyTest;

TEST_F(ReadyTest, GotoMovesThePointerAndScrollsOnlyWhenNeeded) {
    run("{GOTO}C50~");
    EXPECT_EQ(pointer(), at("C50"));
    // Window positions count from 0, so column 2 is C and top row 49 is row 50.
    EXPECT_EQ(current_window().left_column, 2);   // C50 is now the top-left cell
    EXPECT_EQ(current_window().top_row, 49);

    run("{GOTO}d55~");
    EXPECT_EQ(pointer(), at("D55"));
    EXPECT_EQ(current_window().left_column, 2);   // already in view
    EXPECT_EQ(current_window().top_row, 49);

    run("{GOTO}A1{ESC}{ESC}{ESC}");
    EXPECT_EQ(pointer(), at("D55"));
}

TEST_F(ReadyTest, GotoShowsItsPromptAndRefusesABadAddress) {
    put_pointer("B7");
    run("{GOTO}");
    EXPECT_EQ(row(1), "Enter address to go to: B7");
    EXPECT_EQ(g_program.help_context, 133);

    // There is no row 0, so Q0 is refused. The second ENTER answers the message; without it, as in
    // the next run, the message is still on the screen.
    EXPECT_EQ(run("{GOTO}Q0~~"), 1);
    EXPECT_EQ(pointer(), at("B7"));
    run("{GOTO}Q0~");
    EXPECT_EQ(row(kHeight - 1).substr(0, 29), "Illegal cell or range address");
}

// The range B2..C3 with B2 and C3 unprotected.
class RangeInputTest : public ReadyTest {
protected:
    void SetUp() override {
        ReadyTest::SetUp();
        for (const char* a : {"B2", "C3"}) {
            ensure_cell(at(a));
            set_cell_format(at(a), 0x7F);
        }
        // E9 lies outside the range, so a pointer back on E9 can only mean that the form was left.
        put_pointer("E9");
    }
    // Column and row of each corner, counted from 0: {1, 1, 2, 2} is B2..C3.
    static constexpr CellRange kRange{1, 1, 2, 2};

    // The form until the keys run out; the pointer where the form left it.
    static CellRef form(std::string_view keys) {
        type(keys);
        try {
            run_range_input(kRange);
        } catch (const KeyScriptEnded&) {
        }
        return pointer();
    }
};

TEST_F(RangeInputTest, EntriesGoToTheUnprotectedCellsOnly) {
    EXPECT_EQ(form(""), at("B2"));
    EXPECT_EQ(form("one~"), at("B2"));   // ENTER after an entry stays
    EXPECT_EQ(label_of("B2"), "'one");
    EXPECT_EQ(form("{RIGHT}"), at("C3"));
    // Only B2 and C3 can be visited: the first RIGHT goes to C3, the second back to B2.
    EXPECT_EQ(form("{RIGHT}{RIGHT}"), at("B2"));   // wraps to the first
    EXPECT_EQ(form("{LEFT}"), at("C3"));
    EXPECT_EQ(form("{DOWN}{UP}{END}"), at("C3"));
    EXPECT_EQ(form("{END}{HOME}"), at("B2"));
    EXPECT_EQ(form("two{DOWN}"), at("C3"));   // stored, then moved
    EXPECT_EQ(label_of("B2"), "'two");
    // PGDN has no meaning in the form: it beeps once and the pointer stays.
    EXPECT_EQ(form("{PGDN}"), at("B2"));
    EXPECT_EQ(beeps(), 1);
}

TEST_F(RangeInputTest, TheRangeStartsAtTheWindowsTopLeftEvenWhenInView) {
    put_pointer("A1");
    form("");
    EXPECT_EQ(current_window().left_column, 1);
    EXPECT_EQ(current_window().top_row, 1);
    // The header's B is at screen column 8, the middle of a 9-wide column that starts at 4, so B
    // is now the leftmost column.
    EXPECT_EQ(row(3).substr(0, 9), "        B");
    EXPECT_EQ(row(4), "2");
}

TEST_F(RangeInputTest, EnterOnAnEmptyLineOrEscLeavesTheForm) {
    g_program.macro_state = MacroState::Running;
    // A scrolled window and a running macro are set up so that the loop can check that each way
    // out restores the one and leaves the other alone.
    current_window().top_row = 5;
    for (const char* keys : {"~", "{ESC}", "x{ESC}{ESC}"}) {
        put_pointer("E9");
        type(keys);
        run_range_input(kRange);
        EXPECT_EQ(pointer(), at("E9")) << keys;
        EXPECT_EQ(current_window().top_row, 5) << keys;
        EXPECT_EQ(g_program.macro_state, MacroState::Running) << keys;
    }
}

TEST_F(RangeInputTest, RangeWithoutUnprotectedCellsIsAnError) {
    type("~");
    // D4..F6 contains neither B2 nor C3. The ENTER in the script answers the error message, after
    // which ResumeMainLoop is thrown.
    EXPECT_THROW(run_range_input({3, 3, 5, 5}), ResumeMainLoop);
    EXPECT_EQ(take_last_error().number, Err::NoUnprotectedCells);
}

TEST_F(RangeInputTest, CommandAsksForTheRange) {
    // The first ENTER accepts the range, RIGHT goes from B2 to C3, the next ENTER stores x, and
    // the last one, on an empty line, leaves the form.
    type("b2.c3~{RIGHT}x~~");
    range_input_command();
    EXPECT_EQ(label_of("C3"), "'x");
    EXPECT_EQ(pointer(), at("E9"));

    type("");
    EXPECT_THROW(range_input_command(), KeyScriptEnded);
    EXPECT_EQ(row(1), "Enter data input range: B2..C3");   // the last range the second time
    EXPECT_EQ(g_program.help_context, 46);
}

}  // namespace
}  // namespace clc
