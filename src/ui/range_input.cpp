/*
 * Runs data entry confined to the unprotected cells of a range. range_input_command() asks for the
 * range and remembers it; run_range_input() scrolls the window to its corner, then alternates
 * ready_entry() for one entry with next_input_cell() for the move. RangeCells numbers the cells by
 * rows or by columns, which turns each movement key into a search along one line of indexes.
 * Entries are stored at the pointer, so show_input_cell() has to come before each ready_entry().
 */
#include "ui/range_input.h"

#include "drivers/drivers.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "ui/display_window.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/range_prompt.h"
#include "ui/ready_mode.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {

RangeInputState g_range_input;

namespace {

// The cells of the range numbered in row order (along each row, then down)
// or in column order (down each column, then right).
struct RangeCells {
    CellRange range;
    int columns = 0;
    int rows = 0;

    // The corners have to be sorted, or the sizes come out zero or negative. B2..D5 gives 3
    // columns and 4 rows.
    explicit RangeCells(const CellRange& r)
        : range(r), columns(r.last_col - r.first_col + 1), rows(r.last_row - r.first_row + 1) {}

    int count() const { return columns * rows; }

    // In B2..D5, index 4 is C3 in row order (4 % 3 = 1 across, 4 / 3 = 1 down) and C2 in column
    // order (4 / 4 = 1 across, 0 down).
    CellRef at(int index, bool column_order) const {
        int across = column_order ? index / rows : index % columns;
        int down = column_order ? index % rows : index / columns;
        return {static_cast<uint16_t>(range.first_col + across), static_cast<uint16_t>(range.first_row + down)};
    }

    // The inverse of at(): in B2..D5, C3 is 1 * 3 + 1 = 4 in row order and 1 * 4 + 1 = 5 in column
    // order.
    int index_of(CellRef c, bool column_order) const {
        int across = c.col - range.first_col;
        int down = c.row - range.first_row;
        return column_order ? across * rows + down : down * columns + across;
    }

    // The nearest unprotected cell from index `from` in direction `step`,
    // wrapping around; `from` itself is tried last.
    bool search(int from, int step, bool column_order, CellRef& found) const {
        int n = count();
        for (int k = 1; k <= n; ++k) {
            // The remainder of a negative number is negative in C++, so n is added before the
            // second one: with 12 cells, a step back from 0 gives -1, then 11. When every cell is
            // protected, `found` is left alone.
            CellRef c = at(((from + step * k) % n + n) % n, column_order);
            if ((get_cell(c).format & kProtectionBit) == 0) {
                found = c;
                return true;
            }
        }
        return false;
    }
};

// Puts the pointer on the cell with one column and one row of the range
// before it kept in view.
void show_input_cell(const RangeCells& cells, CellRef cell) {
    DisplayWindow& w = current_window();
    w.pointer_column = cell.col;
    w.pointer_row = cell.row;
    scroll_into_view(w);
    bool moved = false;
    // A pointer on the window's left edge gets the column before it shown as well, except on the
    // range's first column, so the window is not moved left of the range here. Rows work the same
    // way below.
    if (w.pointer_column == w.left_column && w.left_column != cells.range.first_col) {
        --w.left_column;
        moved = true;
    }
    if (w.pointer_row == w.top_row && w.top_row != cells.range.first_row) {
        --w.top_row;
        moved = true;
    }
    compute_visible_columns(w);
    if (moved) g_program.redraw_all = true;
    update_screen();
}

// The next input cell for a key, or false when the key ends the form or
// is refused.
bool next_input_cell(const RangeCells& cells, KeyCode key, CellRef& cell) {
    // Left and Right follow row order, so they run on from the end of one row into the next; Up
    // and Down do the same with columns.
    int row_index = cells.index_of(cell, false);
    int column_index = cells.index_of(cell, true);
    switch (key) {
    case Key::Left: return cells.search(row_index, -1, false, cell);
    case Key::Right: return cells.search(row_index, +1, false, cell);
    case Key::Up: return cells.search(column_index, -1, true, cell);
    case Key::Down: return cells.search(column_index, +1, true, cell);
    // Starting at the last index and stepping forward tries index 0 first; End mirrors this and
    // tries the last cell first.
    case Key::Home: return cells.search(cells.count() - 1, +1, false, cell);
    case Key::End: return cells.search(0, -1, false, cell);
    default: return false;
    }
}

bool ends_form(const EntryResult& r) { return r.key == Key::Esc || r.key == Key::Enter; }

}  // namespace

void reset_range_input() { g_range_input = {}; }

bool range_input_command() {
    set_output_position(0, kPromptRow);
    g_program.help_context = Help::RangeInput;
    // A reference, so the prompt writes its answer straight into the state kept for the next time.
    CellRange& remembered = g_range_input.remembered;
    const StartMode start = remembered.is_set() ? StartMode::PreviousRange : StartMode::Range;
    if (!range_prompt("Enter data input range: ", remembered, start)) return false;
    run_range_input(remembered);
    return true;
}

void run_range_input(const CellRange& range) {
    MacroState macro = g_program.macro_state;
    g_program.macro_state = MacroState::Off;   // the user types the entries
    DisplayWindow& w = current_window();
    const DisplayWindow saved = w;

    w.left_column = range.first_col;
    w.top_row = range.first_row;
    compute_visible_columns(w);
    g_program.redraw_all = true;

    RangeCells cells(range);
    CellRef cell;
    // Begins at the first unprotected cell in row order, found the same way as for Home.
    if (!cells.search(cells.count() - 1, +1, false, cell)) report_error(Err::NoUnprotectedCells);

    for (;;) {
        show_input_cell(cells, cell);
        EntryResult r = ready_entry(false);
        if (r.cancelled) break;
        if (r.stored) {
            if (g_program.auto_recalc) recalculate();
            g_program.redraw_all = true;
            // ENTER after a stored entry stays on the cell. Without this the test below would end
            // the form, which ENTER is meant to do only on an empty line.
            if (r.key == Key::Enter) continue;
        }
        if (ends_form(r)) break;
        if (!next_input_cell(cells, r.key, cell)) td_beep();
    }

    // With a break pending, the macro state stays off instead of being resumed.
    if (!g_keyboard.break_pending) g_program.macro_state = macro;
    DisplayWindow& now = current_window();
    now.pointer_column = saved.pointer_column;
    now.pointer_row = saved.pointer_row;
    now.left_column = saved.left_column;
    now.top_row = saved.top_row;
    compute_visible_columns(now);
    g_program.redraw_all = true;
}

}  // namespace clc
