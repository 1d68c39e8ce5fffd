/*
 * Follows entries from the keyboard into the cell: labels with their prefixes, numbers, formulas,
 * and the ways an entry is refused, cancelled or turned into a command. Most tests use run(),
 * which plays a script and returns how many reported errors were answered and led back to READY.
 * Where the result or the exception itself matters, type() queues the keys and the test calls
 * ready_entry() or ready_entry_or_command() directly. Unless moved, the pointer is on A1, so
 * entries land there.
 */
#include <cstring>

#include "app/ready_commands.h"
#include "number/cell_number.h"
#include "ready_fixture.h"

namespace clc {
namespace {

using test::at;
using test::label_of;
using test::pointer;
using test::ReadyTest;

TEST_F(ReadyTest, LabelIsStoredWithTheDefaultPrefixAndShown) {
    g_program.auto_recalc = false;   // the main loop keeps the request as pending
    EXPECT_EQ(run("Hello~"), 0);
    EXPECT_EQ(label_of("A1"), "'Hello");
    EXPECT_EQ(row(0).substr(0, 10), "A1: 'Hello");
    EXPECT_EQ(mode_field(), "READY");
    EXPECT_EQ(pointer(), at("A1"));   // ENTER does not move the pointer
    // Storing asked for a recalculation, and with automatic recalculation off the request stays
    // pending.
    EXPECT_TRUE(g_program.calc_pending);
}

TEST_F(ReadyTest, NumberEndedByDownIsStoredAndThePointerMoves) {
    run("42{DOWN}");
    Cell c = get_cell(at("A1"));
    EXPECT_EQ(c.type, CellType::Integer);
    EXPECT_EQ(c.integer, 42);
    EXPECT_EQ(pointer(), at("A2"));
}

TEST_F(ReadyTest, NumberEntries) {
    struct Case { const char* keys; CellType type; double value; };
    // A whole value that fits is stored as an integer, however it was typed, so 1e3 and 5%E2
    // count. 40000 is beyond 16 bits; -32768 is kept as a number too. An exponent without digits
    // is ignored.
    const Case cases[] = {
        {"1e3~", CellType::Integer, 1000},
        {"-.5~", CellType::Number, -0.5},
        {"12.5%~", CellType::Number, 0.125},
        {"$4567~", CellType::Integer, 4567},
        {"40000~", CellType::Number, 40000},
        {"-32768~", CellType::Number, -32768},
        {"1e~", CellType::Integer, 1},
        {"5%E2~", CellType::Integer, 5},
        {"$-5~", CellType::Integer, -5},
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.keys);
        Cell cell = get_cell(at("A1"));
        // The type must be right before going on, because it decides where the value is read from.
        ASSERT_EQ(cell.type, c.type) << c.keys;
        // An integer sits in the cell itself; other numbers are in a block whose stored bits are
        // turned back into a double.
        double v = cell.type == CellType::Integer ? cell.integer : std::bit_cast<double>(read_stored(cell.block));
        EXPECT_EQ(v, c.value) << c.keys;
    }
}

TEST_F(ReadyTest, LabelPrefixes) {
    struct Case { const char* keys; const char* stored; };
    const Case cases[] = {
        {"\"R~", "\"R"},
        {"^C~", "^C"},
        {"\\-~", "\\-"},
        {"'42~", "'42"},
        {" 42~", "' 42"},         // a leading blank makes a label
        {"Total~", "'Total"},
        {"45 67~", ""},           // a value start: a formula, not a label
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.keys);
        // For "45 67" the empty text means that no label was stored: the entry does not compile as
        // a formula.
        EXPECT_EQ(label_of("A1"), c.stored) << c.keys;
    }
    SetUp();
    // The setting only serves labels typed without a prefix.
    g_entry_settings.default_label_prefix = '^';
    run("Total~");
    EXPECT_EQ(label_of("A1"), "^Total");
}

TEST_F(ReadyTest, EscClearsTheLineThenCancels) {
    type("abc{ESC}");
    // The first ESC empties the line and keeps waiting, so the script runs out before there is a
    // result.
    EXPECT_THROW(ready_entry(true), KeyScriptEnded);
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(mode_field(), "READY");

    type("abc{ESC}{ESC}");
    // ESC on the empty line is what ends the entry.
    EXPECT_TRUE(ready_entry(true).cancelled);
    EXPECT_EQ(get_cell(at("A1")).type, CellType::Blank);
}

TEST_F(ReadyTest, ProtectedCellIsReportedAndReadyResumes) {
    set_global_protection(true);
    // The message accepts neither x nor y, so no error has been answered yet and the count stays
    // 0.
    EXPECT_EQ(run("Hello~xy"), 0);   // still waiting on the message
    EXPECT_EQ(row(kHeight - 1).substr(0, 14), "Protected cell");
    EXPECT_EQ(mode_field(), "ERROR");
    EXPECT_EQ(g_program.help_context, 127);
    EXPECT_EQ(beeps(), 3);   // the report, then x and y

    // The second ENTER answers the message, which makes the count 1.
    EXPECT_EQ(run("Hello~~"), 1);
    EXPECT_EQ(row(kHeight - 1), "");
    EXPECT_EQ(mode_field(), "READY");
    EXPECT_EQ(get_cell(at("A1")).type, CellType::Blank);
}

TEST_F(ReadyTest, SlashOpensTheMenuOnlyOnAnEmptyLine) {
    run("/");
    EXPECT_EQ(row(1).substr(0, 9), "Worksheet");
    run("a/b~");
    EXPECT_EQ(mode_field(), "READY");
    // Once the line has text, "/" is an ordinary character.
    EXPECT_EQ(label_of("A1"), "'a/b");
}

TEST_F(ReadyTest, BreakInAMenuAndAnErrorInACommandBothEndInReady) {
    // x would pick a menu item or be refused if a menu were still open; instead it starts a new
    // label.
    run("/r{BREAK}x~");   // the menus close as if ESC was pressed for each
    EXPECT_EQ(label_of("A1"), "'x");
    EXPECT_EQ(mode_field(), "READY");

    // The first ENTER ends the range and the second answers the message.
    EXPECT_EQ(run("/riA1..A2~~"), 1);   // no unprotected cell
    EXPECT_EQ(take_last_error().number, Err::NoUnprotectedCells);
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(mode_field(), "READY");
}

TEST_F(ReadyTest, CommandKeysNeedAnEmptyLine) {
    run("x{GOTO}~{GOTO}C3~");
    EXPECT_EQ(beeps(), 1);   // GOTO after x is an ordinary key
    EXPECT_EQ(label_of("A1"), "'x");
    EXPECT_EQ(pointer(), at("C3"));
    // Back to A1, where the next label is expected.
    run("{HOME}");

    // Without the command keys (the range-input form) "/" is typed.
    type("/x~");
    // The argument turns the command keys off, and "/" does not start a value, so the entry
    // becomes a label.
    EntryResult r = ready_entry(false);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(label_of("A1"), "'/x");
}

// Only for cells that hold a number or a formula; other types are not checked for.
double value_at(std::string_view address) {
    Cell c = get_cell(at(address));
    if (c.type == CellType::Integer) return c.integer;
    return std::bit_cast<double>(read_stored(c.block));   // Number, or a formula's value
}

TEST_F(ReadyTest, FormulasAreCompiledAndStored) {
    // Off, so that the values below can only come from storing the formula itself.
    g_program.auto_recalc = false;   // a new formula is evaluated at once
    store_label(at("B9"), "'x");
    push_double(7);
    store_number(at("B1"));
    struct Case { const char* keys; double value; };
    const Case cases[] = {
        {"+B1~", 7},           // the "+" only marks a value
        {"12/31~", 12.0 / 31},  // not a plain number
        {"(B1+1)*2~", 16},
        {"-B1~", -7},
        {"@SUM(B1..B9)~", 7},
    };
    for (const Case& c : cases) {
        run(c.keys);
        EXPECT_EQ(get_cell(at("A1")).type, CellType::Formula) << c.keys;
        EXPECT_DOUBLE_EQ(value_at("A1"), c.value) << c.keys;
    }
    EXPECT_TRUE(g_formula_list.reorder_needed);
}

TEST_F(ReadyTest, CalcOnAnEmptyLineRecalculates) {
    g_program.auto_recalc = false;
    // B1 is filled only after the formula was evaluated, so A1 is out of date until CALC makes it
    // 5 * 2 = 10.
    run("+B1*2~");
    push_double(5);
    store_number(at("B1"));
    g_program.redraw_all = false;
    type("{CALC}");
    EntryResult r = ready_entry_or_command();
    EXPECT_EQ(r.key, Key::Calc);
    // CALC is handed back as the ending key, but there was no entry to store.
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(value_at("A1"), 10);
    EXPECT_TRUE(g_program.redraw_all);
}

TEST_F(ReadyTest, FormulaThatDoesNotCompileReturnsToEditAtTheError) {
    run("+B1+@FOO(1)~");
    EXPECT_EQ(get_cell(at("A1")).type, CellType::Blank);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(mode_field(), "EDIT ");
    EXPECT_EQ(row(1), "+B1+@FOO(1)");
    // Counting from 0, "+B1+" takes 0 to 3 and the "@" stands at 4.
    EXPECT_EQ(g_screen.cursor_column, 4);   // at the unknown function, counting the "+"

    // Fixing it in EDIT mode stores it.
    run("+B1+@FOO(1)~{DEL}{DEL}{DEL}{DEL}{DEL}{END}{BS}~");
    EXPECT_EQ(get_cell(at("A1")).type, CellType::Formula);
    run("{EDIT}");
    EXPECT_EQ(row(1), "+B1+1");
}

}  // namespace
}  // namespace clc
