/*
 * Works out which worksheet columns and rows each window shows, and keeps that layout right as the
 * pointer, titles or column widths change. A window's display columns are its title columns
 * followed by scrolling columns from left_column on. Since columns differ in width,
 * visible_columns has to be computed again whenever the left column, the widths or the window's
 * width change. Changes that affect the picture set g_program.redraw_all and leave the drawing to
 * others.
 */
#include "ui/display_window.h"

#include <algorithm>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "number/format_code.h"
#include "ui/screen_output.h"

namespace clc {

WindowState g_windows;

namespace {

constexpr int kPanelRows = 5;         // three panel lines, window 1's border, the bottom line

// Even with every column at width 1 no more display columns than this fit.
constexpr int kMaxDisplayColumns = kColumns;

// Tests the right edge only; a pointer left of left_column must be handled before this is asked.
bool pointer_column_visible(const DisplayWindow& w) {
    return w.pointer_column < w.left_column + scrolling_columns(w);
}

void set_left_column(DisplayWindow& w, int column) {
    w.left_column = static_cast<uint16_t>(column);
    compute_visible_columns(w);
}

}  // namespace

void fill_worksheet_area(DisplayWindow& w) {
    w.screen_column = kRowNumberWidth;
    w.screen_row = kFirstWindowRow;
    // A screen of 25 rows and 80 columns gives 20 rows and 72 columns for cells. The floor of 1
    // keeps a tiny screen from wrapping to a huge unsigned size.
    w.visible_rows = static_cast<uint16_t>(std::max(g_drivers.rows - kPanelRows, 1));
    w.width = static_cast<uint16_t>(std::max(g_drivers.columns - kSideColumns, 1));
}

void clear_worksheet_area() { clear_lines(kWorksheetAreaRow, g_drivers.rows - 1 - kWorksheetAreaRow); }

void reset_display() {
    g_windows = {};
    DisplayWindow& w = g_windows.windows[0];
    clear_worksheet_area();
    fill_worksheet_area(w);
    compute_visible_columns(w);
    // Copied after the layout is computed, so both windows start with the same valid record.
    g_windows.windows[1] = w;
    g_program.redraw_all = true;
}

uint8_t display_format(const DisplayWindow& w, uint8_t format_byte) {
    const uint8_t code = format_code(format_byte);
    return code == kFormatDefault ? static_cast<uint8_t>(w.global_format) : code;
}

int column_width(const DisplayWindow& w, int column) {
    // Columns past the table take the global width: with left_column near the last column, the
    // count in compute_visible_columns asks for them.
    int own = column >= 0 && column < kColumns ? w.column_widths[column] : 0;
    return own != 0 ? own : w.global_width;
}

// With 2 title columns from column 0 and left_column 10, display columns 0, 1, 2, 3 show worksheet
// columns 0, 1, 10, 11.
int display_column(const DisplayWindow& w, int i) {
    return i < w.title_columns ? w.first_title_column + i : w.left_column + (i - w.title_columns);
}

int display_row(const DisplayWindow& w, int i) {
    return i < w.title_rows ? w.first_title_row + i : w.top_row + (i - w.title_rows);
}

int scrolling_columns(const DisplayWindow& w) { return w.visible_columns - w.title_columns; }
int scrolling_rows(const DisplayWindow& w) { return w.visible_rows - w.title_rows; }

void compute_visible_columns(DisplayWindow& w) {
    int total = 0;
    int count = 0;
    while (count < kMaxDisplayColumns) {
        total += column_width(w, display_column(w, count));
        // An exact fit counts: at width 72, eight columns of 9 are shown, and the ninth would make
        // 81.
        if (total > w.width) break;
        ++count;
    }
    // The titles may fill the window: one scrolling column still counts,
    // cut (to nothing when the titles alone are wider than the window), so
    // that the pointer's moves and scrolls always have a column to land on.
    if (count <= w.title_columns) count = w.title_columns + 1;
    w.visible_columns = static_cast<uint16_t>(count);
}

void scroll_into_view(DisplayWindow& w) {
    const int old_left = w.left_column;
    const int old_top = w.top_row;
    // Titles may take up all the rows; counting at least one keeps the pointer's row from being
    // placed above the top row. With 20 rows and top row 0, pointer row 25 gives top row 6, so
    // rows 6 to 25 show.
    const int rows = std::max(scrolling_rows(w), 1);
    if (w.pointer_row < w.top_row)
        w.top_row = w.pointer_row;
    else if (w.pointer_row >= w.top_row + rows)
        w.top_row = static_cast<uint16_t>(w.pointer_row - rows + 1);

    if (w.pointer_column < w.left_column) {
        set_left_column(w, w.pointer_column);
    } else if (!pointer_column_visible(w)) {
        // The pointer's column becomes the rightmost one shown.
        set_left_column(w, w.pointer_column);
        // Steps left until the pointer's column drops off the right edge, then goes back one. Each
        // step recounts the columns because their widths differ. With eight equal columns and the
        // pointer in column 10, column 2 fails and column 3 becomes the left one.
        while (w.left_column > 0) {
            set_left_column(w, w.left_column - 1);
            if (!pointer_column_visible(w)) {
                set_left_column(w, w.left_column + 1);
                break;
            }
        }
    }
    if (w.left_column != old_left || w.top_row != old_top) g_program.redraw_all = true;
}

void sync_windows() {
    if (!screen_is_split() || !g_windows.synchronised) return;
    const DisplayWindow& cur = current_window();
    DisplayWindow& other = other_window();
    // Windows split horizontally share their columns; those split vertically share their rows.
    if (g_windows.split == Split::Horizontal) {
        if (other.left_column != cur.left_column) g_program.redraw_all = true;
        other.left_column = cur.left_column;
        other.pointer_column = cur.pointer_column;
        compute_visible_columns(other);
    } else {
        // Allows for different title counts, so that the same row stands on the same screen line.
        // If the current window has 2 title rows and top row 10, a window without titles gets top
        // row 8, and both show row 10 on their third line.
        int top = std::max(cur.top_row + other.title_rows - cur.title_rows, 0);
        if (other.top_row != top) g_program.redraw_all = true;
        other.top_row = static_cast<uint16_t>(top);
        other.pointer_row = cur.pointer_row;
    }
}

void insert_column_widths(int first, int count) {
    for (DisplayWindow& w : g_windows.windows) {
        auto& widths = w.column_widths;
        // Copied from the end because the ranges overlap towards the right. Inserting 2 columns at
        // 3 moves the width of column 3 to column 5, and the last two widths are lost. first +
        // count must not exceed kColumns.
        std::copy_backward(widths.begin() + first, widths.end() - count, widths.end());
        std::fill_n(widths.begin() + first, count, 0);
        compute_visible_columns(w);
    }
    g_program.redraw_all = true;
}

void delete_column_widths(int first, int count) {
    for (DisplayWindow& w : g_windows.windows) {
        auto& widths = w.column_widths;
        // Deleting 2 columns at 3 moves the width of column 5 to column 3; here too first + count
        // must stay within the table.
        std::copy(widths.begin() + first + count, widths.end(), widths.begin() + first);
        std::fill(widths.end() - count, widths.end(), 0);
        compute_visible_columns(w);
    }
    g_program.redraw_all = true;
}

}  // namespace clc
