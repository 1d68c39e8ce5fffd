/*
 * Freezes title rows and columns, splits the worksheet area into two windows and joins it again.
 * The functions change the fields of one or two windows in g_windows and leave the drawing to the
 * next screen update, which they ask for through g_program.redraw_all where the picture changes. A
 * split copies window 0 into window 1 and then shrinks both, so it starts from an undivided
 * screen. After a change of a window's width or first column compute_visible_columns has to
 * follow, because drawing relies on its count.
 */
#include "ui/titles_windows.h"

#include <algorithm>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "ui/display_window.h"

namespace clc {

namespace {

constexpr int kSplitPanelRows = 6;   // the panel, two borders, the bottom line

// The scrolling part grows upward by the rows the titles took, so the rows below keep their screen
// lines: with 3 title rows and top_row 10 the window then starts at row 7. Row 0 is the limit.
void clear_title_rows(DisplayWindow& w) {
    if (w.title_rows == 0) return;
    w.top_row = static_cast<uint16_t>(std::max(w.top_row - w.title_rows, 0));
    w.title_rows = 0;
    g_program.redraw_all = true;
}

void clear_title_columns(DisplayWindow& w) {
    if (w.title_columns == 0) return;
    w.left_column = static_cast<uint16_t>(std::max(w.left_column - w.title_columns, 0));
    w.title_columns = 0;
    compute_visible_columns(w);
    g_program.redraw_all = true;
}

// The rows above the pointer freeze where they are.
void set_title_rows(DisplayWindow& w) {
    // Old titles go first: that moves top_row back, and the pointer is measured from the window's
    // first line again.
    clear_title_rows(w);
    if (w.pointer_row <= w.top_row) {
        td_beep();
        return;
    }
    w.first_title_row = w.top_row;
    // With top_row 0 and pointer_row 3, rows 0 to 2 become titles and scrolling starts at row 3.
    // The picture stays the same, so no redraw is asked for here.
    w.title_rows = static_cast<uint16_t>(w.pointer_row - w.top_row);
    w.top_row = w.pointer_row;
}

void set_title_columns(DisplayWindow& w) {
    clear_title_columns(w);
    if (w.pointer_column <= w.left_column) {
        td_beep();
        return;
    }
    w.first_title_column = w.left_column;
    w.title_columns = static_cast<uint16_t>(w.pointer_column - w.left_column);
    w.left_column = w.pointer_column;
    compute_visible_columns(w);
}

void begin_split(Split split) {
    g_windows.current = 0;
    clear_worksheet_area();
    g_windows.split = split;
    g_program.redraw_all = true;
}

// Moves the pointer out of the titles onto the first scrolling cell.
void leave_titles(DisplayWindow& w) {
    if (w.title_columns != 0 && w.pointer_column < w.first_title_column + w.title_columns) {
        w.pointer_column = static_cast<uint16_t>(w.first_title_column + w.title_columns);
        g_program.redraw_all = true;
    }
    if (w.title_rows != 0 && w.pointer_row < w.first_title_row + w.title_rows) {
        w.pointer_row = static_cast<uint16_t>(w.first_title_row + w.title_rows);
        g_program.redraw_all = true;
    }
}

}  // namespace

void titles_both() {
    set_title_rows(current_window());
    set_title_columns(current_window());
}

void titles_horizontal() { set_title_rows(current_window()); }
void titles_vertical() { set_title_columns(current_window()); }

void titles_clear() {
    DisplayWindow& w = current_window();
    if (w.title_rows == 0 && w.title_columns == 0) {
        td_beep();
        return;
    }
    clear_title_rows(w);
    clear_title_columns(w);
}

void window_horizontal() {
    DisplayWindow& upper = g_windows.windows[0];
    const int above_pointer = upper.pointer_row - upper.top_row;
    // On 25 screen rows, with the pointer 10 rows below the top and no titles, 25 - 6 - 10 leaves
    // 9 rows. They go to screen rows 15 to 23, just above the bottom line.
    const int lower_rows = g_drivers.rows - kSplitPanelRows - (above_pointer + upper.title_rows);
    if (screen_is_split() || lower_rows <= 0 || above_pointer <= 0) {
        td_beep();
        return;
    }
    // Copied before the upper window changes: the lower one starts at the pointer's row, and the
    // upper pointer steps up one row to stay inside its own part. above_pointer > 0 keeps that
    // step from passing row 0.
    DisplayWindow lower = upper;
    lower.visible_rows = static_cast<uint16_t>(lower_rows);
    lower.screen_row = static_cast<uint16_t>(g_drivers.rows - 1 - lower_rows);
    lower.top_row = lower.pointer_row;
    lower.title_rows = 0;
    g_windows.windows[1] = lower;
    upper.visible_rows = static_cast<uint16_t>(above_pointer + upper.title_rows);
    --upper.pointer_row;
    begin_split(Split::Horizontal);
}

void window_vertical() {
    DisplayWindow& left = g_windows.windows[0];
    if (screen_is_split() || left.pointer_column <= left.left_column) {
        td_beep();
        return;
    }
    // Window 1 keeps its columns up to the one left of the pointer, uncut.
    const int last_display = left.title_columns + (left.pointer_column - 1 - left.left_column);
    // last_display indexes the displayed columns, titles first: 2 title columns, left_column 4 and
    // the pointer in column 6 give index 3, which is column 5.
    int left_width = 0;
    for (int i = 0; i <= last_display; ++i) left_width += column_width(left, display_column(left, i));
    const int right_width = g_drivers.columns - (left_width + kSideColumns);
    if (right_width <= 0) {
        td_beep();
        return;
    }
    DisplayWindow right = left;
    right.left_column = left.pointer_column;
    right.title_columns = 0;
    right.screen_column = static_cast<uint16_t>(left_width + kSideColumns);
    right.width = static_cast<uint16_t>(right_width);
    compute_visible_columns(right);
    g_windows.windows[1] = right;
    --left.pointer_column;
    left.width = static_cast<uint16_t>(left_width);
    compute_visible_columns(left);
    begin_split(Split::Vertical);
}

void window_sync() {
    g_windows.synchronised = true;
    g_program.redraw_all = true;
}

void window_unsync() { g_windows.synchronised = false; }

void window_clear() {
    if (!screen_is_split()) {
        td_beep();
        return;
    }
    g_windows.current = 0;
    DisplayWindow& w = g_windows.windows[0];
    // Window 0 remains whichever window was current, so its pointer is the one in use afterwards.
    fill_worksheet_area(w);
    compute_visible_columns(w);
    g_windows.split = Split::None;
    clear_worksheet_area();
    g_program.redraw_all = true;
}

void window_key() {
    if (!screen_is_split()) {
        td_beep();
        return;
    }
    g_windows.current = 1 - g_windows.current;
    leave_titles(current_window());
}

}  // namespace clc
