/*
 * Lets the user step through the records that match the query's criteria. find_records looks for a
 * first match before it enters the mode; a FindSession then holds the screen state while
 * walk_records turns keys into rows and show_record scrolls and lights the bar.
 */
#include "data/find_mode.h"

#include <algorithm>

#include "data/data_query.h"
#include "drivers/drivers.h"
#include "formula/criteria.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/indicators.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

// The record bar, lit again after a help screen.
CellRange g_lit_record;

// Takes no arguments so that it fits the key hook; show_record must have set g_lit_record first.
void light_record() { highlight_cells(g_lit_record.first(), g_lit_record.last()); }

// The pointer and the window's origin as they were before FIND mode, put
// back on every way out of it.
class FindSession {
public:
    // The state is saved in the initialisers, before the body changes the mode and the hook.
    FindSession()
        : window_(g_windows.current),
          pointer_col_(current_window().pointer_column),
          pointer_row_(current_window().pointer_row),
          left_column_(current_window().left_column),
          top_row_(current_window().top_row),
          mode_(g_program.mode),
          outer_hook_(g_key_hooks.highlight_pointed_range) {
        g_program.mode = Mode::Find;
        g_key_hooks.highlight_pointed_range = light_record;
        draw_mode_indicator();
    }
    ~FindSession() {
        // The window index goes back first, so that current_window() below is the window whose
        // pointer and origin were saved.
        g_windows.current = window_;
        DisplayWindow& w = current_window();
        w.pointer_column = pointer_col_;
        w.pointer_row = pointer_row_;
        // The full redraw is asked for only when the origin moved; the pointer alone does not need
        // it.
        if (w.left_column != left_column_ || w.top_row != top_row_) {
            w.left_column = left_column_;
            w.top_row = top_row_;
            compute_visible_columns(w);
            g_program.redraw_all = true;
        }
        remove_highlight();
        g_program.mode = mode_;
        g_key_hooks.highlight_pointed_range = outer_hook_;
    }
    FindSession(const FindSession&) = delete;
    FindSession& operator=(const FindSession&) = delete;

private:
    int window_;
    uint16_t pointer_col_, pointer_row_, left_column_, top_row_;
    Mode mode_;
    void (*outer_hook_)();
};

// A record row out of view becomes the row half a window below the top.
void show_record(const CellRange& input, uint16_t col, uint16_t row) {
    DisplayWindow& w = current_window();
    w.pointer_column = col;
    w.pointer_row = row;
    const int shown = scrolling_rows(w);
    if (row < w.top_row || row >= w.top_row + shown) {
        // With 20 rows shown, row 50 out of view gives top row 40; row 5 would give -5 and is held
        // at 0.
        w.top_row = static_cast<uint16_t>(std::max(0, row - std::max(1, shown / 2)));
        g_program.redraw_all = true;
    }
    update_screen();
    g_lit_record = {input.first_col, row, input.last_col, row};
    light_record();
}

// Until ENTER or ESC.
void walk_records(const Criteria& criteria, const CellRange& input, uint16_t row) {
    uint16_t col = input.first_col;
    for (;;) {
        show_record(input, col, row);
        const KeyCode key = next_key();
        // Stays kNoMatch for keys without a meaning here, so they beep just as a search without a
        // further match does.
        uint16_t to = kNoMatch;
        switch (key) {
        case Key::Down: to = next_match(criteria, row); break;
        case Key::Up: to = previous_match(criteria, row); break;
        // HOME and END go to fixed rows without asking the criteria, so the record lit there need
        // not match. The input range's first row is not a record, hence the + 1.
        case Key::Home: to = static_cast<uint16_t>(input.first_row + 1); break;
        case Key::End: to = input.last_row; break;
        case Key::Right:
            // The column stays within the input range; continue skips the row change below and
            // shows the same record again.
            if (col < input.last_col) ++col; else td_beep();
            continue;
        case Key::Left:
            if (col > input.first_col) --col; else td_beep();
            continue;
        case Key::Enter:
        case Key::Esc: return;
        default: break;
        }
        if (to == kNoMatch) td_beep(); else row = to;
    }
}

}  // namespace

void find_records(QuerySettings& query) {
    const std::optional<Criteria> criteria = prepare_criteria(query.input, query.criterion);
    if (!criteria) {
        td_beep();
        return;
    }
    // Recorded before the search, so a find without a match still counts as the last query, while
    // unusable criteria leave the old one.
    query.last_query = LastQuery::Find;
    const CellRange& input = query.input;
    uint16_t row = next_match(*criteria, input.first_row);
    if (row == kNoMatch) {
        td_beep();
        return;
    }
    {
        // The inner scope ends the session before update_screen, which therefore draws the
        // restored pointer and window.
        FindSession session;
        walk_records(*criteria, input, row);
    }
    update_screen();
}

}  // namespace clc
