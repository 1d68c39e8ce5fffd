/*
 * Lets the user pick a cell or a range with the pointer and turns the pick into a CellRange record
 * and address text. point() builds a PointSession, which notes the window, pointer, scroll
 * position and output position, then loops: show() rewrites record, highlight and text from the
 * pointer's place, and one key changes the state for the next round. Leaving the session puts the
 * view back. Address text is gathered in the shared g_address, so each new text replaces the one
 * before.
 */
#include "ui/pointing.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "drivers/drivers.h"
#include "sheet/reference_words.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/keyboard.h"
#include "ui/pointer_keys.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

// ABS state: which coordinates are written relative. ABS steps through
// both relative, both absolute, columns only, rows only.
constexpr uint8_t kColumnsRelative = 0x01;
constexpr uint8_t kRowsRelative = 0x02;
constexpr uint8_t kBothRelative = kColumnsRelative | kRowsRelative;
constexpr uint8_t kAbsStates = 4;

constexpr std::string_view kNoneRange = "ERR";

// The address writer's sink, collecting the text of one range.
struct AddressText {
    char chars[kMaxRangeText] = {};
    int length = 0;
};
AddressText g_address;

// Characters past the capacity are dropped. No NUL is written; the length alone marks the end.
void collect(char c) {
    if (g_address.length < kMaxRangeText) g_address.chars[g_address.length++] = c;
}

// The view points into g_address, so it has to be used or copied before the next call.
std::string_view range_text(const CellRange& record, CellRef origin, bool single) {
    g_address.length = 0;
    put_range_text(record, origin, single, collect);
    return {g_address.chars, static_cast<size_t>(g_address.length)};
}

CellRef pointer_cell() { return {current_window().pointer_column, current_window().pointer_row}; }

void move_pointer_to(CellRef cell) {
    current_window().pointer_column = cell.col;
    current_window().pointer_row = cell.row;
}

// One run of POINT mode. Its destructor puts the windows and the pointer
// back, so an error that unwinds through POINT mode leaves them as they
// were; the normal ends also redraw through restore().
class PointSession {
public:
    // The initialisers run in the order the fields are declared: origin_ has to come before first_
    // and second_, which copy it. The outer session and its hook are saved before the body
    // replaces them, so a nested session can hand them back.
    PointSession(CellRange& record, bool anchored)
        : record_(record),
          origin_(pointer_cell()),
          first_(origin_),
          second_(origin_),
          anchored_(anchored),
          text_at_(output_position()),
          window_(g_windows.current),
          left_column_(current_window().left_column),
          top_row_(current_window().top_row),
          outer_(active_),
          outer_hook_(g_key_hooks.highlight_pointed_range) {
        g_program.mode = Mode::Point;
        active_ = this;
        g_key_hooks.highlight_pointed_range = rehighlight;
    }

    ~PointSession() {
        put_view_back();
        active_ = outer_;
        g_key_hooks.highlight_pointed_range = outer_hook_;
    }

    PointSession(const PointSession&) = delete;
    PointSession& operator=(const PointSession&) = delete;

    // Both corners are decoded against origin_, the pointer before it moves. B2..D5 starts
    // anchored with the pointer on D5, while B2..B2 starts unanchored.
    void start_from_record() {
        first_ = decode_cell(record_.first_col, record_.first_row, origin_);
        second_ = decode_cell(record_.last_col, record_.last_row, origin_);
        anchored_ = first_ != second_;
        move_pointer_to(second_);
        update_screen();
        set_output_position(text_at_.column, text_at_.row);
    }

    PointResult run(KeyCode first_key) {
        for (;;) {
            // Runs before the key is read, so the record already matches the pointer when a key
            // ends the loop; finish() moves the pointer back without touching the record.
            show();
            KeyCode key = first_key != Key::None ? first_key : next_key();
            first_key = Key::None;
            if (is_pointer_key(key)) {
                move_pointer(key);
                update_screen();
                continue;
            }
            switch (key) {
            case '.': period(); break;
            // Back to the starting view with no anchor; the next show() then makes both corners
            // the starting cell.
            case Key::Backspace:
                restore();
                anchored_ = false;
                break;
            // On an anchored range ESC only drops the anchor and returns to the first corner; a
            // further ESC ends POINT mode.
            case Key::Esc:
                if (!anchored_) return finish(key);
                anchored_ = false;
                move_pointer_to(first_);
                update_screen();
                break;
            // Starting from 3 (both bits set), the values run 0, 1, 2 and back to 3.
            case Key::Abs: abs_state_ = static_cast<uint8_t>((abs_state_ + 1) % kAbsStates); break;
            case Key::Enter:
            case Key::Name: return finish(key);
            default:
                // The character is not used here but handed back in the result, so the caller can
                // take it as the start of typed text. "." never gets this far.
                if (is_printable(key)) return finish(key);
                td_beep();
                break;
            }
        }
    }

private:
    // The relative form counts from origin_, not from where the pointer is now, so decoding has to
    // use the same origin.
    uint16_t column_word(uint16_t col) const {
        return (abs_state_ & kColumnsRelative) ? typed_relative_word(col, origin_.col) : col;
    }
    uint16_t row_word(uint16_t row) const {
        return (abs_state_ & kRowsRelative) ? typed_relative_word(row, origin_.row) : row;
    }

    // The record, the highlight, the cursor and the address text, for the
    // pointer where it is now.
    void show() {
        CellRef p = pointer_cell();
        second_ = p;
        if (!anchored_) first_ = p;
        // The corners go in as pointed, not sorted: the first may lie right of or below the
        // second.
        record_ = {column_word(first_.col), row_word(first_.row), column_word(second_.col), row_word(second_.row)};

        // Blanks out the previous text by its own length, since the new one may be shorter.
        // Writing the blanks advances the output position, so it is set again afterwards.
        set_output_position(text_at_.column, text_at_.row);
        put_blanks(shown_length_);
        set_output_position(text_at_.column, text_at_.row);

        highlight_cells(first_, second_);
        // The cursor sits mid-cell: a cell 9 wide at column 4 puts it at column 8.
        CellPlace place = cell_screen_rect(current_window(), p);
        set_cursor(place.column + place.width / 2, place.row);

        std::string_view shown = range_text(record_, origin_, !anchored_);
        put_text(shown);
        shown_length_ = static_cast<int>(shown.size());
    }

    // "." anchors; on an anchored range it walks the pointer round the
    // four corners, exchanging columns and rows in turn.
    void period() {
        if (!anchored_) {
            anchored_ = true;
            cycling_ = false;
            return;
        }
        // With the anchor on B2 and the pointer on D5, successive periods take the pointer to B5,
        // B2, D2 and back to D5, and the opposite corner moves with it, so the rectangle stays the
        // same. The pointer has to follow second_, because show() reads second_ back from the
        // pointer.
        cycling_ = !cycling_;
        if (cycling_)
            std::swap(first_.col, second_.col);
        else
            std::swap(first_.row, second_.row);
        move_pointer_to(second_);
        update_screen();
    }

    PointResult finish(KeyCode key) {
        restore();
        return {key, anchored_};
    }

    void put_view_back() {
        // The window comes first, because current_window() and move_pointer_to() act on whichever
        // window is current. The full redraw is asked for only when the scroll position really
        // changed.
        g_windows.current = window_;
        DisplayWindow& w = current_window();
        move_pointer_to(origin_);
        if (w.left_column != left_column_ || w.top_row != top_row_) {
            w.left_column = left_column_;
            w.top_row = top_row_;
            compute_visible_columns(w);
            g_program.redraw_all = true;
        }
    }

    void restore() {
        put_view_back();
        update_screen();
        set_output_position(text_at_.column, text_at_.row);
    }

    // The HELP key redraws the worksheet; the range is lit again after it.
    static void rehighlight() {
        // The hook is a plain function pointer without an object, so the session is reached
        // through active_.
        if (active_) highlight_cells(active_->first_, active_->second_);
    }

    CellRange& record_;
    CellRef origin_;
    CellRef first_;
    CellRef second_;
    bool anchored_;
    bool cycling_ = false;
    uint8_t abs_state_ = kBothRelative;
    OutputPosition text_at_;
    int shown_length_ = 0;
    int window_;
    uint16_t left_column_;
    uint16_t top_row_;
    PointSession* outer_;
    void (*outer_hook_)();

    static inline PointSession* active_ = nullptr;
};

}  // namespace

PointResult point(CellRange& record, KeyCode first_key, bool anchored, bool from_record) {
    PointSession session(record, anchored);
    if (from_record) session.start_from_record();
    return session.run(first_key);
}

void put_range_text(const CellRange& record, CellRef origin, bool single, TextSink put) {
    // An unset corner is recognised by its column alone, and the last corner is not looked at when
    // only one is wanted.
    if (record.first_col == kUnsetColumn || (!single && record.last_col == kUnsetColumn)) {
        for (char c : kNoneRange) put(c);
        return;
    }
    put_cell_address(record.first_col, record.first_row, origin, put);
    if (single) return;
    put('.');
    put('.');
    put_cell_address(record.last_col, record.last_row, origin, put);
}

KeyCode point_in_formula(KeyCode first_key) {
    CellRange record;
    PointResult result = point(record, first_key, false, false);
    if (result.key != Key::Esc) {
        // point() has put the pointer back by now, so pointer_cell() is again the origin the
        // record's relative words count from. The copied text has no NUL of its own, hence the one
        // added after it.
        std::string_view address = range_text(record, pointer_cell(), !result.anchored);
        std::memcpy(g_second_line, address.data(), address.size());
        g_second_line[address.size()] = '\0';
    }
    return result.key;
}

}  // namespace clc
