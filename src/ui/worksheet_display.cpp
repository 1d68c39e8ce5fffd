/*
 * Draws the cell line, the column borders, the rows with their cells and the pointer highlight,
 * through the character routines and the text-display driver. update_screen settles the window
 * positions first, then writes the cell line, redraws both windows if redraw_all asks for it, and
 * moves the highlight last. Window fields decide which worksheet cell belongs at which screen
 * position. g_highlight records the rectangle lit on the screen; highlighting works by difference
 * from it, so code that redraws or scrolls the screen has to keep it in step.
 */
#include "ui/worksheet_display.h"

#include <algorithm>
#include <array>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "number/format_code.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "ui/display_values.h"
#include "ui/screen_output.h"

namespace clc {

// Has to match what is lit on the screen: change_highlight leaves cells alone that it finds in
// both the old and the new rectangle.
ScreenRect g_highlight;

namespace {

constexpr char kRepeatPrefix = '\\';
constexpr char kCentrePrefix = '^';
constexpr char kRightPrefix = '"';

// The driver calls take one running offset: on 80 columns, column 5 of row 2 is 2 * 80 + 5 = 165.
int screen_cell(int column, int row) { return row * g_drivers.columns + column; }

// The first screen column past the window, not its last one.
int right_edge(const DisplayWindow& w) { return w.screen_column + w.width; }

// Centring and right alignment need a body shorter than the cell; a longer one starts at the left
// like a plain label. For 4 characters in width 9, centring puts (9 - 4) / 2 = 2 blanks before and
// 3 after, and right alignment puts 4 before, keeping one blank at the right.
void draw_label(std::string_view text, int width, int edge) {
    const int start = output_position().column;
    const char prefix = text.empty() ? '\'' : text.front();
    std::string_view body = text.empty() ? text : text.substr(1);
    const int length = static_cast<int>(body.size());
    if (prefix == kRepeatPrefix) {
        // The length test keeps a lone prefix from looping forever. The last repeat is cut: "ab"
        // in width 5 gives "ababa".
        for (int done = 0; length > 0 && done < width; done += length) put_text_max(body, width - done);
    } else if (prefix == kCentrePrefix && length < width) {
        put_blanks((width - length) / 2);
        put_text(body);
    } else if (prefix == kRightPrefix && length < width) {
        put_blanks(width - length - 1);
        put_text(body);
    } else {
        // Runs on over the following cells up to the edge.
        put_text_max(body, edge - start);
    }
    // A short label blanks the rest of its own cell, where a label running
    // on from the left would otherwise still show through.
    const int written = output_position().column - start;
    if (written < width) put_blanks(width - written);
}

void draw_cell_contents(const DisplayWindow& w, const Cell& cell, int width, int edge) {
    if (!(cell.format & kProtectionBit)) set_attribute(Attr::Unprotected);
    const uint8_t format = display_format(w, cell.format);
    switch (cell.type) {
        case CellType::Blank:
            break;
        case CellType::Label:
            draw_label(label_text(cell.block), width, edge);
            break;
        case CellType::Integer:
        case CellType::Number:
            put_value(cell_value(cell), format, width);
            break;
        case CellType::Formula:
            if (format == kFormatText) {
                // One column less than the cell, so that the text does not touch the next one.
                put_formula_text(cell.block, width - 1);
            } else {
                put_value(cell_value(cell), format, width);
            }
            break;
    }
    set_attribute(Attr::Normal);
}

// The column letters of a window, built in a buffer of its own so that the
// line buffers keep what their users put there.
void draw_border(const DisplayWindow& w) {
    std::array<char, kLineBufferSize> line;
    const int length = std::min(w.width + kRowNumberWidth, kLineBufferSize);
    // The names are placed by moving the fill count, which writes nothing in between; without
    // these blanks the gaps would hold uninitialised characters.
    std::fill_n(line.data(), length, ' ');
    {
        ScreenOutputScope keep;   // the buffer target is undone with the scope
        output_to_buffer(line.data(), length);
        int x = 0;
        for (int i = 0; i < w.visible_columns; ++i) {
            const int column = display_column(w, i);
            const int cut = std::min(column_width(w, column), w.width - x);
            if (column < kColumns) {
                // Centres the name over the part of the column that shows: a width of 9 puts it 4
                // characters in.
                set_output_position(kRowNumberWidth + x + (cut - 1) / 2, 0);
                put_column_name(column);
            }
            x += cut;
        }
    }
    set_output_position(w.screen_column - kRowNumberWidth, w.screen_row - 1);
    set_attribute(Attr::Highlighted);
    put_text_max({line.data(), static_cast<size_t>(length)}, length);
    set_attribute(Attr::Normal);
}

// The screen rectangle of the cells from a to b, corners in any order.
ScreenRect rect_of(const DisplayWindow& w, CellRef a, CellRef b) {
    CellRef low{std::min(a.col, b.col), std::min(a.row, b.row)};
    CellRef high{std::max(a.col, b.col), std::max(a.row, b.row)};
    CellPlace first = cell_screen_rect(w, low);
    CellPlace last = cell_screen_rect(w, high);
    // A far corner right of the window has width 0 and the column just past the last one shown, so
    // column + width - 1 still lands on the last visible column.
    return {false, first.column, std::min(last.column + last.width - 1, g_drivers.columns - 1), first.row, last.row};
}

bool covers_row(const ScreenRect& r, int row) { return !r.none && row >= r.first_row && row <= r.last_row; }

// Calls run(first, count) for the columns first..last of row that are not
// in the columns of `keep` (when keep covers that row).
template <class Run>
void for_each_difference(int row, int first, int last, const ScreenRect& keep, Run run) {
    if (!covers_row(keep, row)) {
        if (last >= first) run(first, last - first + 1);
        return;
    }
    // Columns 10..18 with keep at 15..23 give one run of 5 from column 10. When keep lies inside
    // the span, both a left and a right run result.
    int left_end = std::min(last, keep.first_column - 1);
    if (left_end >= first) run(first, left_end - first + 1);
    int right_start = std::max(first, keep.last_column + 1);
    if (last >= right_start) run(right_start, last - right_start + 1);
}

// Cells in both rectangles are left untouched, which saves driver calls and avoids switching them
// off and on. An empty next turns everything off.
void change_highlight(const ScreenRect& next) {
    const ScreenRect prev = g_highlight;
    if (!prev.none)
        for (int row = prev.first_row; row <= prev.last_row; ++row)
            for_each_difference(row, prev.first_column, prev.last_column, next,
                                [row](int col, int n) { td_highlight_off(n, screen_cell(col, row)); });
    if (!next.none)
        for (int row = next.first_row; row <= next.last_row; ++row)
            for_each_difference(row, next.first_column, next.last_column, prev,
                                [row](int col, int n) { td_highlight_on(n, screen_cell(col, row)); });
    g_highlight = next;
}

struct ScrollArea {
    int first_row;
    int rows;
    int first_column;
    int columns;
};

ScrollArea scroll_area(const DisplayWindow& w) {
    // Title rows stay out of the area, but the row numbers are in it and travel with their rows.
    return {w.screen_row + w.title_rows, scrolling_rows(w), w.screen_column - kRowNumberWidth,
            w.width + kRowNumberWidth};
}

// A highlight inside a scrolled area travels with its contents; rows that
// left the area are no longer highlighted.
void shift_highlight(int by, const ScrollArea& a) {
    ScreenRect& h = g_highlight;
    const int last_row = a.first_row + a.rows - 1;
    // In a synchronised vertical split this also runs for the other window, whose columns do not
    // contain the current window's highlight; the column test then leaves the rectangle as it is.
    if (h.none || h.last_row < a.first_row || h.first_row > last_row || h.first_column < a.first_column ||
        h.last_column >= a.first_column + a.columns)
        return;
    // In an area of rows 4 to 23, a highlight on row 4 scrolled up gets first row 4 and last row
    // 3, and is forgotten because it has left the area.
    h.first_row = std::max(h.first_row + by, a.first_row);
    h.last_row = std::min(h.last_row + by, last_row);
    if (h.first_row > h.last_row) h = {};
}

// Windows side by side share their rows when synchronised; windows one above the other scroll
// their rows separately.
bool scrolls_with_current() { return g_windows.split == Split::Vertical && g_windows.synchronised; }

void scroll_window_up(DisplayWindow& w) {
    const ScrollArea a = scroll_area(w);
    if (a.rows <= 0) return;
    td_scroll_up(a.first_row, a.rows, a.first_column, a.columns);
    // top_row has to change between the scroll and draw_row, since draw_row finds the worksheet
    // row from it.
    ++w.top_row;
    shift_highlight(-1, a);
    draw_row(w, w.visible_rows - 1);
}

void scroll_window_down(DisplayWindow& w) {
    const ScrollArea a = scroll_area(w);
    if (a.rows <= 0 || w.top_row == 0) return;
    td_scroll_down(a.first_row, a.rows, a.first_column, a.columns);
    --w.top_row;
    shift_highlight(1, a);
    draw_row(w, w.title_rows);
}

}  // namespace

void update_screen() {
    ScreenOutputScope screen;
    if (!(g_program.indicator_mask & Indicator::Worksheet)) {
        clear_lines(0, g_drivers.rows);
        hide_cursor();
        return;
    }
    reset_number_stack();
    // Scrolling and synchronising come before any drawing, so that the cells and the highlight are
    // drawn from the final window positions.
    scroll_into_view(current_window());
    sync_windows();
    clear_lines(0, 1);
    draw_cell_line();
    if (g_program.redraw_all) {
        // Forgotten before the redraw, so that highlight_pointer lights the whole pointer cell
        // afterwards and not just a difference.
        g_highlight = {};
        draw_window(g_windows.windows[0]);
        if (screen_is_split()) draw_window(g_windows.windows[1]);
        g_program.redraw_all = false;
    }
    highlight_pointer();
}

void draw_cell_line() {
    const DisplayWindow& w = current_window();
    set_output_position(0, 0);
    put_cell_line({w.pointer_column, w.pointer_row});
}

void put_cell_line(CellRef ref) {
    put_column_name(ref.col);
    put_decimal(static_cast<uint16_t>(ref.row + 1));
    put_text(": ");
    const Cell cell = get_cell(ref);
    if (format_code(cell.format) != kFormatDefault) put_text(format_indicator(cell.format).text());
    if (!(cell.format & kProtectionBit)) put_text("U ");
    switch (cell.type) {
        case CellType::Blank:
            break;
        case CellType::Label:
            put_text(label_text(cell.block));
            break;
        case CellType::Integer:
        case CellType::Number:
            put_value(cell_value(cell), kFormatGeneral, 0);
            break;
        case CellType::Formula:
            put_formula_text(cell.block, kLineBufferSize);
            break;
    }
}

void draw_window(const DisplayWindow& w) {
    draw_border(w);
    for (int r = 0; r < w.visible_rows; ++r) draw_row(w, r);
}

void draw_row(const DisplayWindow& w, int display_row_index) {
    const int row = display_row(w, display_row_index);
    const int screen_row = w.screen_row + display_row_index;
    const int left = w.screen_column - kRowNumberWidth;
    if (screen_row < 0 || screen_row >= g_drivers.rows) return;
    // Blanking the line first lets blank cells be skipped below, so a long label from the left
    // stays visible across them. A filled cell further right is drawn later and overwrites the
    // label.
    td_fill(std::min(w.width + kRowNumberWidth, g_drivers.columns - left), screen_cell(left, screen_row));
    if (row < kRows) {
        set_output_position(left, screen_row);
        put_decimal(static_cast<uint16_t>(row + 1));
    }
    td_highlight_on(kRowNumberWidth, screen_cell(left, screen_row));
    if (row < kRows) {
        int x = w.screen_column;
        const int edge = right_edge(w);
        for (int i = 0; i < w.visible_columns && x < edge; ++i) {
            const int column = display_column(w, i);
            const int cut = std::min(column_width(w, column), edge - x);
            if (column < kColumns) {
                const Cell cell = get_cell({static_cast<uint16_t>(column), static_cast<uint16_t>(row)});
                if (cell.type != CellType::Blank) {
                    set_output_position(x, screen_row);
                    draw_cell_contents(w, cell, cut, edge);
                }
            }
            x += cut;
        }
    }
    td_update();
}

void draw_cell(const DisplayWindow& w, CellRef ref, int width, int edge) {
    draw_cell_contents(w, get_cell(ref), width, edge);
}

// Adds up widths until the first scrolling column at or right of ref.col. A column scrolled off to
// the left or frozen as a title therefore gets the first scrolling column's place, and one past
// the right side gets width 0. A row outside the scrolling part is placed on its first or last
// line.
CellPlace cell_screen_rect(const DisplayWindow& w, CellRef ref) {
    CellPlace place;
    int x = w.screen_column;
    const int edge = right_edge(w);
    for (int i = 0; i < w.visible_columns; ++i) {
        const int cut = std::max(std::min(column_width(w, display_column(w, i)), edge - x), 0);
        if (i >= w.title_columns && display_column(w, i) >= ref.col) {
            place.width = cut;
            break;
        }
        x += cut;
    }
    place.column = x;
    const int scrolling_top = w.screen_row + w.title_rows;
    if (ref.row < w.top_row)
        place.row = scrolling_top;
    else if (ref.row >= w.top_row + scrolling_rows(w))
        place.row = w.screen_row + w.visible_rows - 1;
    else
        place.row = scrolling_top + (ref.row - w.top_row);
    return place;
}

void highlight_cells(CellRef a, CellRef b) { change_highlight(rect_of(current_window(), a, b)); }

void highlight_pointer() {
    const DisplayWindow& w = current_window();
    const CellRef pointer{w.pointer_column, w.pointer_row};
    highlight_cells(pointer, pointer);
}

void remove_highlight() { change_highlight({}); }

void scroll_one_row_up() {
    scroll_window_up(current_window());
    if (scrolls_with_current()) scroll_window_up(other_window());
}

void scroll_one_row_down() {
    scroll_window_down(current_window());
    if (scrolls_with_current()) scroll_window_down(other_window());
}

}  // namespace clc
