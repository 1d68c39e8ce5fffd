/*
 * Moves the cell pointer of the current window, and the window's scrolling origin where needed,
 * for one pointer key. move_pointer picks the handler; the handlers change the DisplayWindow in
 * place, beep when a move is refused, and set redraw_all when they shift the origin themselves,
 * apart from the one-row scrolls, which go through the scroll functions. END is a prefix kept in
 * g_indicators.end_pending: the next pointer key uses it up, whether or not it has an END meaning.
 * Frozen titles shift the upper and left bounds through home_column and home_row.
 */
#include "ui/pointer_keys.h"

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "ui/indicators.h"
#include "ui/titles_windows.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

constexpr int kLastColumn = kColumns - 1;
constexpr int kLastRow = kRows - 1;

// The titles stop the pointer only outside POINT mode, and only while they
// are left of (above) the scrolling part.
int home_after_titles(int first_title, int titles, int scroll_origin) {
    // Two titles starting at 0 give home 2 while the scrolling part starts at 2 or later; if it
    // starts at 1, home falls back to 0. The result therefore depends on the current scroll origin
    // as well as on the titles.
    if (g_program.mode == Mode::Point || titles == 0) return 0;
    int home = first_title + titles;
    return home <= scroll_origin ? home : 0;
}

// The visible columns depend on the left column, so change left_column through here; callers ask
// for scrolling_columns straight afterwards.
void set_left(DisplayWindow& w, int column) {
    w.left_column = static_cast<uint16_t>(column);
    compute_visible_columns(w);
}

// The END-key target along one line of cells, from `from` one step at a
// time towards `limit`: across blanks to the next used cell, or along used
// cells to the last of the run. Cells outside the table are blank.
template <class IsUsed>
int end_target(int from, int step, int limit, IsUsed used) {
    // `from` must lie short of `limit`, or q starts beyond it and the loops can miss their stop.
    // With cells 0, 1, 2 and 5 used, going right from 0 stops at 2, from 2 at 5, and from 5 at the
    // limit. Testing q against the limit first keeps the second loop from probing a cell beyond
    // it.
    int q = from + step;
    if (!used(from) || !used(q)) {
        while (q != limit && !used(q)) q += step;
    } else {
        while (q != limit && used(q + step)) q += step;
    }
    return q;
}

void end_move_horizontal(DisplayWindow& w, int step) {
    int limit = step > 0 ? kLastColumn : home_column(w);
    int p = w.pointer_column;
    // The comparison is not a plain equality because the pointer may stand inside the titles,
    // before home; walking left from there would never meet the limit.
    if (step > 0 ? p >= limit : p <= limit) {
        td_beep();
        return;
    }
    int row = w.pointer_row;
    auto used = [row](int col) { return is_nonblank({static_cast<uint16_t>(col), static_cast<uint16_t>(row)}); };
    w.pointer_column = static_cast<uint16_t>(end_target(p, step, limit, used));
}

void end_move_vertical(DisplayWindow& w, int step) {
    int limit = step > 0 ? kLastRow : home_row(w);
    int p = w.pointer_row;
    // Same guard as in the horizontal move: end_target needs a start that has not reached or
    // passed the limit.
    if (step > 0 ? p >= limit : p <= limit) {
        td_beep();
        return;
    }
    int col = w.pointer_column;
    auto used = [col](int row) { return is_nonblank({static_cast<uint16_t>(col), static_cast<uint16_t>(row)}); };
    w.pointer_row = static_cast<uint16_t>(end_target(p, step, limit, used));
}

// Takes the END key's pending state; true if it was set.
bool take_end() {
    // Reading also clears, so call this once per key and keep the result if it is needed twice.
    bool pending = g_indicators.end_pending;
    g_indicators.end_pending = false;
    return pending;
}

void key_right(DisplayWindow& w) {
    if (take_end()) return end_move_horizontal(w, +1);
    // With scroll lock on, the window moves and the pointer keeps its cell until the left edge
    // passes it, then is carried along. When the window can go no further, the key moves the
    // pointer instead.
    if (kb_scroll_lock() && w.left_column + scrolling_columns(w) < kLastColumn) {
        set_left(w, w.left_column + 1);
        g_program.redraw_all = true;
        if (w.left_column > w.pointer_column) w.pointer_column = w.left_column;
    } else if (w.pointer_column < kLastColumn) {
        ++w.pointer_column;
    } else {
        td_beep();
    }
}

void key_left(DisplayWindow& w) {
    if (take_end()) return end_move_horizontal(w, -1);
    if (kb_scroll_lock() && w.left_column > home_column(w)) {
        set_left(w, w.left_column - 1);
        g_program.redraw_all = true;
        // The first column beyond the scrolling part, worked out after the shift because column
        // widths can change how many fit. With left column 3 and 8 columns shown it is 11, so a
        // pointer on 11 is pulled back to 10.
        int past_right = w.left_column + scrolling_columns(w);
        if (w.pointer_column >= past_right) w.pointer_column = static_cast<uint16_t>(past_right - 1);
    } else if (w.pointer_column > home_column(w)) {
        --w.pointer_column;
    } else {
        td_beep();
    }
}

void key_down(DisplayWindow& w) {
    if (take_end()) return end_move_vertical(w, +1);
    if (kb_scroll_lock() && w.top_row + scrolling_rows(w) < kLastRow) {
        scroll_one_row_up();
        if (w.top_row > w.pointer_row) w.pointer_row = w.top_row;
    } else if (w.pointer_row < kLastRow) {
        ++w.pointer_row;
        // With top row 0 and 20 rows shown, stepping from row 19 to 20 leaves the window, so it
        // scrolls by one row.
        if (w.pointer_row >= w.top_row + scrolling_rows(w)) scroll_one_row_up();
    } else {
        td_beep();
    }
}

void key_up(DisplayWindow& w) {
    if (take_end()) return end_move_vertical(w, -1);
    if (kb_scroll_lock() && w.top_row > home_row(w)) {
        scroll_one_row_down();
        int past_bottom = w.top_row + scrolling_rows(w);
        if (w.pointer_row >= past_bottom) w.pointer_row = static_cast<uint16_t>(past_bottom - 1);
    } else if (w.pointer_row > home_row(w)) {
        --w.pointer_row;
        if (w.pointer_row < w.top_row) scroll_one_row_down();
    } else {
        td_beep();
    }
}

void key_page_down(DisplayWindow& w) {
    if (w.pointer_row == kLastRow) return td_beep();
    int page = scrolling_rows(w);
    // A whole page is taken only if the row after the next page still exists. Were the last row 99
    // with 20 rows shown, top row 59 would page (59 + 40 = 99), but 60 would send the pointer
    // straight to the last row.
    if (w.top_row + 2 * page > kLastRow) {
        w.pointer_row = kLastRow;   // the window follows at the next screen update
    } else {
        w.top_row = static_cast<uint16_t>(w.top_row + page);
        w.pointer_row = static_cast<uint16_t>(w.pointer_row + page);
        g_program.redraw_all = true;
    }
}

void key_page_up(DisplayWindow& w) {
    int home = home_row(w);
    if (w.pointer_row <= home) return td_beep();
    int page = scrolling_rows(w);
    // Less than a page is left above, so only the pointer goes home; otherwise origin and pointer
    // move by the same amount and the pointer keeps its place on the screen.
    if (w.top_row - page < home) {
        w.pointer_row = static_cast<uint16_t>(home);
    } else {
        w.top_row = static_cast<uint16_t>(w.top_row - page);
        w.pointer_row = static_cast<uint16_t>(w.pointer_row - page);
        g_program.redraw_all = true;
    }
}

void key_big_right(DisplayWindow& w) {
    int first_hidden = w.left_column + scrolling_columns(w);
    if (first_hidden >= kLastColumn) return td_beep();
    // The first column not shown becomes the leftmost: left column 0 with 8 shown gives 8.
    set_left(w, first_hidden);
    w.pointer_column = static_cast<uint16_t>(first_hidden);
    g_program.redraw_all = true;
}

// A page to the left: the column left of the old left column becomes the
// rightmost one shown.
void key_big_left(DisplayWindow& w) {
    int home = home_column(w);
    if (w.left_column <= home) return td_beep();
    int target = w.left_column - 1;
    // Evaluated afresh after every shift, since the number of columns that fit varies with their
    // widths. From left column 20 with 8 columns fitting throughout, the target is 19: the loop
    // runs down to 11, where 18 is the last one shown, and the next line steps back to 12.
    auto last_visible = [&w] { return w.left_column + scrolling_columns(w) - 1; };
    while (w.left_column > home && last_visible() >= target) set_left(w, w.left_column - 1);
    if (last_visible() < target) set_left(w, w.left_column + 1);
    if (w.left_column == target && w.left_column > home) set_left(w, w.left_column - 1);
    w.pointer_column = w.left_column;
    g_program.redraw_all = true;
}

void key_home(DisplayWindow& w) {
    if (take_end()) {
        // END then HOME goes to the far corner of the table. The sizes are counts, so a table of 3
        // columns and 10 rows gives column 2, row 9.
        w.pointer_column = static_cast<uint16_t>(table_columns() - 1);
        w.pointer_row = static_cast<uint16_t>(table_rows() - 1);
    } else {
        w.pointer_column = static_cast<uint16_t>(home_column(w));
        w.pointer_row = static_cast<uint16_t>(home_row(w));
    }
}

}  // namespace

int home_column(const DisplayWindow& w) {
    return home_after_titles(w.first_title_column, w.title_columns, w.left_column);
}

int home_row(const DisplayWindow& w) { return home_after_titles(w.first_title_row, w.title_rows, w.top_row); }

bool move_pointer(KeyCode key) {
    DisplayWindow& w = current_window();
    switch (key) {
    case Key::Right: key_right(w); break;
    case Key::Left: key_left(w); break;
    case Key::Down: key_down(w); break;
    case Key::Up: key_up(w); break;
    // Paging has no END variant; the call only drops a pending END so that it cannot act on a
    // later key.
    case Key::PgDn: take_end(); key_page_down(w); break;
    case Key::PgUp: take_end(); key_page_up(w); break;
    case Key::BigRight: take_end(); key_big_right(w); break;
    case Key::BigLeft: take_end(); key_big_left(w); break;
    case Key::Home: key_home(w); break;
    // A second END cancels the first.
    case Key::End: g_indicators.end_pending = !g_indicators.end_pending; break;
    case Key::Window: take_end(); window_key(); break;
    // Not a pointer key: nothing changes, and a pending END stays. The cases match is_pointer_key,
    // so extend both together.
    default: return false;
    }
    // True means the key was recognised, even if the move was refused with a beep.
    return true;
}

}  // namespace clc
