/*
 * Drives the entry line editor with key scripts: cursor and deleting keys, mode indicator,
 * sideways scrolling, fetching a cell with EDIT, CALC, and pointing at cells within a formula.
 * run() feeds a script in which names in braces are special keys and "~" is ENTER; tests then look
 * at row 1 (the entry line), the stored cell, the pointer or the beeps. A script may stop in
 * mid-entry, which leaves the line on the screen to be read. beeps() counts for the latest run
 * only. Pointing is replaced through g_editor_hooks.
 */
#include <cstring>
#include <string>

#include "frame/error.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/formula_record.h"
#include "ready_fixture.h"

namespace clc {
namespace {

using test::at;
using test::label_of;
using test::pointer;
using test::put_pointer;
using test::ReadyTest;

class EditorTest : public ReadyTest {
protected:
    // The text EDIT fetches from the formula at A1.
    std::string formula_at_a1() {
        // The pointer is put back on A1 because the entry before may have moved it.
        put_pointer("A1");
        run("{EDIT}");
        return row(1);
    }
};

TEST_F(EditorTest, CursorKeysInEditMode) {
    // From 12, BACKTAB goes back 5 to 7, where X goes in. From 8 it goes to 3 and then stops at 0
    // without a beep.
    run("abcdefghijkl{EDIT}{BACKTAB}X{BACKTAB}{BACKTAB}Y{BACKTAB}{HOME}{LEFT}Z{END}{RIGHT}{TAB}W~");
    EXPECT_EQ(label_of("A1"), "'ZYabcdefgXhijklW");
    EXPECT_EQ(beeps(), 3);   // LEFT at 0, RIGHT and BIG RIGHT at the end
}

TEST_F(EditorTest, DeletingKeys) {
    run("ab{BS}{BS}{BS}");
    EXPECT_EQ(beeps(), 1);
    // DEL finds nothing at the end and beeps; after HOME it takes "a", and BS then takes "b" from
    // in front of the cursor.
    run("abc{EDIT}{DEL}{HOME}{DEL}{RIGHT}{BS}~");
    EXPECT_EQ(beeps(), 1);   // DEL at the end
    EXPECT_EQ(label_of("A1"), "'c");
}

TEST_F(EditorTest, ModeIndicatorFollowsTheEntry) {
    struct Case { const char* keys; const char* mode; uint16_t help; };
    // The first character decides between VALUE and LABEL, and a second EDIT goes back to that
    // mode. Deleting the last character returns to READY. The help context follows the mode.
    const Case cases[] = {
        {"", "READY", 126},
        {"1", "VALUE", 129},
        {"+", "VALUE", 129},
        {"(", "VALUE", 129},
        {"-", "VALUE", 129},
        {"@", "VALUE", 129},
        {"$", "VALUE", 129},
        {"#", "VALUE", 129},
        {".", "VALUE", 129},
        {"9", "VALUE", 129},
        {"*", "LABEL", 130},
        {"'1", "LABEL", 130},
        {"\\1", "LABEL", 130},
        {"a", "LABEL", 130},
        {" 1", "LABEL", 130},
        {"a{EDIT}", "EDIT ", 131},
        {"a{EDIT}{EDIT}", "LABEL", 130},
        {"{EDIT}", "EDIT ", 131},   // a blank cell: nothing to fetch, EDIT mode
        {"a{BS}", "READY", 126},
    };
    for (const Case& c : cases) {
        // A case leaves its entry unfinished, so each one starts again from the fixture's first
        // state.
        SetUp();
        run(c.keys);
        EXPECT_EQ(mode_field(), c.mode) << c.keys;
        EXPECT_EQ(g_program.help_context, c.help) << c.keys;
    }
}

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

TEST_F(EditorTest, LongLinesScrollSideways) {
    const std::string text = letters(100);
    run(text);
    EXPECT_EQ(row(1), text.substr(100 - 79));   // 79 characters left of the cursor
    // With the cursor behind character 100 in the last column, the line starts at character 100 -
    // 79 = 21.
    EXPECT_EQ(g_screen.cursor_column, 79);
    EXPECT_EQ(g_screen.cursor_row, 1);

    run(text + "{EDIT}{HOME}");
    // With the cursor at the start there is no need to keep a column for it after the text, so all
    // 80 show.
    EXPECT_EQ(row(1), text.substr(0, 80));
    EXPECT_EQ(g_screen.cursor_column, 0);

    run(text + "{EDIT}{HOME}{END}");
    EXPECT_EQ(row(1), text.substr(21));
    EXPECT_EQ(g_screen.cursor_column, 79);
}

TEST_F(EditorTest, EntryHoldsAtMost240Characters) {
    const std::string text = letters(240);
    run(text + "yz~");
    // "y" and "z" would be characters 241 and 242; each is refused with a beep.
    EXPECT_EQ(beeps(), 2);
    // The added prefix does not count towards the 240 typed, so the stored text has 241.
    EXPECT_EQ(label_of("A1"), "'" + text);
}

TEST_F(EditorTest, EditFetchesTheCellWithTheCursorAtTheEnd) {
    store_label(at("A1"), "'Hello");
    // store_number() takes the value that push_double() left on the number stack.
    push_double(-5);
    store_number(at("B1"));
    push_double(1.5);
    store_number(at("C1"));
    struct Case { const char* cell; const char* text; };
    const Case cases[] = {{"A1", "'Hello"}, {"B1", "-5"}, {"C1", "1.5"}};
    for (const Case& c : cases) {
        put_pointer(c.cell);
        run("{EDIT}");
        EXPECT_EQ(row(1), c.text) << c.cell;
        EXPECT_EQ(g_screen.cursor_column, static_cast<int>(std::string(c.text).size())) << c.cell;
        EXPECT_EQ(mode_field(), "EDIT ") << c.cell;
    }
}

// Cut to the line, such a cell would change on Enter: it is not fetched,
// and the user is told.
TEST_F(EditorTest, EditLeavesCellsLongerThanTheLineAlone) {
    std::string sum;
    for (int i = 0; i < 59; ++i) sum += "1e9+";
    // Each 1e9 comes back as ten digits: 60 * 10 digits and 59 operators make 659.
    sum += "1e9";   // 239 characters typed, 659 as the formula's text
    run(sum + "~");
    // With its prefix this label has 241 characters, one too many; the one in A3 has 240 and just
    // fits.
    store_label(at("A2"), "'" + letters(240));
    store_label(at("A3"), "'" + letters(239));
    const Cell formula = get_cell(at("A1"));
    // The code is copied, so the comparison at the end does not depend on what happens to the
    // block meanwhile.
    const std::string code(reinterpret_cast<const char*>(formula_code(formula.block)),
                           formula_code_length(formula.block));

    struct Case { const char* cell; bool refused; };
    const Case cases[] = {{"A1", true}, {"A2", true}, {"A3", false}};
    for (const Case& c : cases) {
        // Clears the error of the case before, which would otherwise make A3 look refused.
        take_last_error();
        put_pointer(c.cell);
        run("{EDIT}~~");   // the message is answered, then the entry ends
        EXPECT_EQ(last_error().any, c.refused) << c.cell;
        if (c.refused) {
            EXPECT_EQ(last_error().number, Err::InputLineTooLong) << c.cell;
        }
    }
    const Cell after = get_cell(at("A1"));
    ASSERT_EQ(after.type, CellType::Formula);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(formula_code(after.block)), formula_code_length(after.block)),
              code);
    EXPECT_EQ(label_of("A2"), "'" + letters(240));
    EXPECT_EQ(label_of("A3"), "'" + letters(239));
}

TEST_F(EditorTest, PointerKeyEndsAnEditAndMovesThePointer) {
    store_label(at("A2"), "'abc");
    put_pointer("A2");
    run("{EDIT}d{UP}");
    // UP stores the edited text in A2 before the pointer leaves that cell.
    EXPECT_EQ(label_of("A2"), "'abcd");
    EXPECT_EQ(pointer(), at("A1"));
}

TEST_F(EditorTest, CalcReplacesAFormulaByItsValue) {
    run("2+3{CALC}");
    EXPECT_EQ(row(1), "5");
    EXPECT_EQ(mode_field(), "EDIT ");
    EXPECT_EQ(g_screen.cursor_column, 1);

    run("2+3{CALC}~");
    // The line held only the value by the time of ENTER, so the cell becomes a plain integer and
    // not a formula.
    EXPECT_EQ(get_cell(at("A1")).type, CellType::Integer);
    EXPECT_EQ(get_cell(at("A1")).integer, 5);

    run("abc{CALC}");
    EXPECT_EQ(beeps(), 1);   // a label has no value
    run("2+{CALC}");
    EXPECT_EQ(beeps(), 1);   // no formula
    // After the refusal the line is left as typed.
    EXPECT_EQ(row(1), "2+");
}

TEST_F(EditorTest, EditOnAFormulaFetchesItsText) {
    run("+A2*(B3-1)~");
    run("{EDIT}");
    EXPECT_EQ(row(1), "+A2*(B3-1)");
    EXPECT_EQ(g_screen.cursor_column, 10);
}

TEST_F(EditorTest, PromptsRefusePointerAndCalcKeys) {
    run("{GOTO}a{UP}{CALC}{TAB}");
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(mode_field(), "EDIT ");
}

// Pointing stand-in: every POINT mode ends on "*" having pointed at B1.
KeyCode point_at_b1(KeyCode) {
    // The address is handed back in g_second_line; the editor inserts it and then treats the
    // returned key as typed, giving "+B1*".
    std::strcpy(g_second_line, "B1");
    return '*';
}

TEST_F(EditorTest, PointerKeyAfterAnOperatorPointsAtACell) {
    g_editor_hooks.point_reference = point_at_b1;
    run("+{RIGHT}2~");
    EXPECT_EQ(pointer(), at("A1"));
    EXPECT_EQ(formula_at_a1(), "+B1*2");

    // Not after an operator: the entry is complete and the pointer moves.
    run("+C3{RIGHT}");
    EXPECT_EQ(pointer(), at("B1"));
    EXPECT_EQ(formula_at_a1(), "+C3");

    g_editor_hooks.point_reference = [](KeyCode) -> KeyCode { return Key::Esc; };
    run("(1+{DOWN}2)~");
    // ESC out of pointing adds no address and does not cancel the entry, so typing goes on after
    // "(1+".
    EXPECT_EQ(formula_at_a1(), "(1+2)");
}

TEST_F(EditorTest, PointingStartsOnlyAfterAnOperatorCharacter) {
    // Static, so that the lambda can set it without a capture.
    static bool pointed;
    g_editor_hooks.point_reference = [](KeyCode) -> KeyCode {
        pointed = true;
        return Key::Esc;
    };
    // The last five characters, "&)1.a", must not start pointing; the eleven before them must. The
    // leading "1" makes every entry a value.
    for (char c : std::string_view("(+-*/^=><#,&)1.a")) {
        pointed = false;
        run(std::string("1") + c + "{RIGHT}");
        EXPECT_EQ(pointed, std::string_view("(+-*/^=><#,").find(c) != std::string_view::npos) << c;
    }
    pointed = false;
    run("a+{RIGHT}");   // a label does not point
    EXPECT_FALSE(pointed);
    run("+1{EDIT}{LEFT}{DOWN}");   // nor a cursor inside the text, after the "+"
    EXPECT_FALSE(pointed);
}

TEST_F(EditorTest, AddressThatNoLongerFitsIsDropped) {
    g_editor_hooks.point_reference = point_at_b1;
    std::string sum;
    for (int i = 0; i < 119; ++i) sum += "1+";   // 238 characters
    run("(" + sum + "{RIGHT}");
    // 239 characters and the two of "B1" make 241. The cursor is at 239, so the row starts at 239
    // - 79 = 160.
    EXPECT_EQ(row(1), ("(" + sum).substr(160));   // 241 would not fit: nothing inserted, "*" dropped
    EXPECT_EQ(beeps(), 0);

    run(sum + "{RIGHT}~");
    // Without the parenthesis 238 + 2 fills the line exactly, so the address goes in and the sum
    // ends on it as a complete formula.
    EXPECT_EQ(beeps(), 1);   // 240 fits; the "*" after it does not
    EXPECT_EQ(get_cell(at("A1")).type, CellType::Formula);
    EXPECT_EQ(row(1), "");
}

}  // namespace
}  // namespace clc
