#include "ready_fixture.h"
#include "ui/pointer_keys.h"
#include "ui/titles_windows.h"

namespace clc {
namespace {

using test::at;
using test::pointer;
using test::put_pointer;
using test::ReadyTest;

struct MoveCase {
    const char* from;
    const char* keys;
    const char* to;
    int beeps;
};

class PointerTest : public ReadyTest {
protected:
    void check(const MoveCase& c) {
        type(c.keys);
        put_pointer(c.from);
        run_typed();
        EXPECT_EQ(pointer(), at(c.to)) << c.from << " " << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.from << " " << c.keys;
    }
    void check_all(std::initializer_list<MoveCase> cases) {
        for (const MoveCase& c : cases) check(c);
    }
};

TEST_F(PointerTest, ArrowsHomeAndTheEdges) {
    check_all({
        {"A1", "{LEFT}{UP}", "A1", 2},
        {"A1", "{RIGHT}{DOWN}{DOWN}", "B3", 0},
        {"IV5", "{RIGHT}", "IV5", 1},
        {"C2048", "{DOWN}", "C2048", 1},
        {"D7", "{HOME}", "A1", 0},
        {"A1", "{PGUP}", "A1", 1},
        {"C2048", "{PGDN}", "C2048", 1},
        {"A1", "{WINDOW}", "A1", 1},   // not split
    });
}

TEST_F(PointerTest, PagesMoveWindowAndPointerTogether) {
    check({"B1", "{PGDN}", "B21", 0});
    EXPECT_EQ(current_window().top_row, 20);
    check({"B41", "{PGUP}", "B21", 0});
    EXPECT_EQ(current_window().top_row, 1);
    check({"B11", "{PGUP}", "B1", 0});
}

TEST_F(PointerTest, PageDownNearTheBottomStopsOnTheLastRow) {
    check({"A2041", "{PGDN}", "A2048", 0});
    // The window only follows the pointer: 2041 was shown from 2022 on.
    EXPECT_EQ(current_window().top_row, 2047 - 19);
}

TEST_F(PointerTest, BigRightAndBigLeftPageSideways) {
    check({"A1", "{TAB}", "I1", 0});
    EXPECT_EQ(current_window().left_column, 8);
    check({"A1", "{TAB}{TAB}{BACKTAB}", "I1", 0});
    check({"A1", "{TAB}{BACKTAB}", "A1", 0});
    check({"A1", "{BACKTAB}", "A1", 1});
    check({"IV1", "{TAB}", "IV1", 1});

    // Wider columns, three to a window: K1 comes into view as the left
    // column, and then J, the column left of it, ends up last.
    current_window().global_width = 20;
    check({"K1", "{BACKTAB}", "H1", 0});
    EXPECT_EQ(current_window().left_column, 7);
}

// Used cells B1..D1, F1 along row 1 and A3, A4 down column A.
class EndMoveTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        for (const char* a : {"B1", "C1", "D1", "F1", "A3", "A4"}) store_label(at(a), "'x");
    }
};

TEST_F(EndMoveTest, EndMovesAlongRowsAndColumns) {
    check_all({
        {"A1", "{END}{RIGHT}", "B1", 0},     // across blanks to the next used cell
        {"B1", "{END}{RIGHT}", "D1", 0},     // along used cells to the last one
        {"D1", "{END}{RIGHT}", "F1", 0},
        {"F1", "{END}{RIGHT}", "IV1", 0},    // nothing further: the edge
        {"IV1", "{END}{RIGHT}", "IV1", 1},
        {"IV1", "{END}{LEFT}", "F1", 0},
        {"D1", "{END}{LEFT}", "B1", 0},
        {"B1", "{END}{LEFT}", "A1", 0},
        {"A1", "{END}{LEFT}", "A1", 1},
        {"A1", "{END}{DOWN}", "A3", 0},
        {"A3", "{END}{DOWN}", "A4", 0},
        {"A4", "{END}{DOWN}", "A2048", 0},
        {"A2048", "{END}{UP}", "A4", 0},
        {"A4", "{END}{UP}", "A3", 0},
        {"A3", "{END}{UP}", "A1", 0},
        {"B2", "{END}{HOME}", "F4", 0},      // the corner of the cell table
        {"B2", "{END}{END}{RIGHT}", "C2", 0},  // a second END takes it back
    });
}

TEST_F(EndMoveTest, EndIndicatorShowsUntilAMoveUsesIt) {
    run("{END}");
    EXPECT_TRUE(g_indicators.end_pending);
    EXPECT_EQ(row(kHeight - 1).substr(kWidth - 3), "END");
    run("{DOWN}");
    EXPECT_EQ(pointer(), at("A3"));
    EXPECT_FALSE(g_indicators.end_pending);
    EXPECT_EQ(row(kHeight - 1), "");
}

TEST_F(PointerTest, TitlesStopThePointerOutsidePointMode) {
    put_pointer("B3");
    titles_both();   // row 1..2 and column A frozen
    check_all({
        {"E9", "{HOME}", "B3", 0},
        {"B3", "{LEFT}{UP}", "B3", 2},
        {"B3", "{PGUP}", "B3", 1},
        {"B3", "{BACKTAB}", "B3", 1},
    });
    g_program.mode = Mode::Point;
    put_pointer("B3");
    EXPECT_TRUE(move_pointer(Key::Left));
    EXPECT_TRUE(move_pointer(Key::Up));
    EXPECT_EQ(pointer(), at("A2"));
    EXPECT_TRUE(move_pointer(Key::Home));
    EXPECT_EQ(pointer(), at("A1"));
}

TEST_F(PointerTest, ScrollLockScrollsTheWindowUnderThePointer) {
    check({"C5", "{SCROLLLOCK}{RIGHT}{DOWN}", "C5", 0});
    EXPECT_EQ(current_window().left_column, 1);
    EXPECT_EQ(current_window().top_row, 1);

    // The pointer is pushed along when its column or row scrolls out.
    check({"A1", "{SCROLLLOCK}{RIGHT}{DOWN}", "B2", 0});
    check({"H20", "{SCROLLLOCK}{RIGHT}{DOWN}{LEFT}{UP}", "H20", 0});
    check({"A1", "{SCROLLLOCK}{LEFT}{UP}", "A1", 2});

    DisplayWindow& w = current_window();
    type("{SCROLLLOCK}{LEFT}{UP}");
    put_pointer("I21");
    w.left_column = 1;
    w.top_row = 1;
    compute_visible_columns(w);
    run_typed();
    EXPECT_EQ(pointer(), at("H20"));   // kept on the last visible column and row
}

TEST_F(PointerTest, OtherKeysAreNotMovements) {
    for (KeyCode k : {Key::Enter, Key::Esc, Key::Calc, static_cast<KeyCode>('a')}) EXPECT_FALSE(move_pointer(k));
}

}  // namespace
}  // namespace clc
