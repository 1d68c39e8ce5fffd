/*
 * Asks for a range by pointing, typing or choosing a name, and gives it back absolute and sorted.
 * RangePrompt::run() calls point(), and take() judges the key that ended it; typed and chosen text
 * both end in read_typed(). An outcome of PointAgain leads back into POINT mode. The caller's
 * record is worked on in place throughout, and the destructor puts the saved copy back unless the
 * prompt was answered.
 */
#include "ui/range_prompt.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "drivers/drivers.h"
#include "formula/cell_address.h"
#include "sheet/reference_words.h"
#include "frame/error.h"
#include "ui/display_window.h"
#include "ui/line_editor.h"
#include "ui/name_chooser.h"
#include "ui/pointing.h"
#include "ui/screen_output.h"

namespace clc {

namespace {

constexpr int kNameShown = 15;   // characters of a chosen name that are used

CellRef pointer_cell() { return {current_window().pointer_column, current_window().pointer_row}; }

// Both corners absolute against the pointer, the first top-left.
CellRange sorted_absolute(const CellRange& r) {
    // Relative words are decoded against the pointer, so it has to be on the cell they were
    // counted from; point() puts it back there before returning. Columns and rows are sorted
    // separately, so D2..B5 becomes B2..D5.
    CellRef origin = pointer_cell();
    CellRef a = decode_cell(r.first_col, r.first_row, origin);
    CellRef b = decode_cell(r.last_col, r.last_row, origin);
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
}

// A key that ended POINT mode or the name list, and what comes of it.
enum class Outcome : uint8_t { Cancelled, Done, PointAgain };

class RangePrompt {
public:
    // Writes the prompt; the remembered range is taken in absolute form.
    RangePrompt(const char* prompt, CellRange& record, StartMode mode) : record_(record), mode_(mode) {
        if (!record_.is_set()) mode_ = StartMode::Cell;
        put_text(prompt);
        clear_to_end_of_line();
        if (record_.is_set()) record_ = sorted_absolute(record_);
        // Saved after the conversion, so a cancelled prompt leaves the remembered range in
        // absolute form.
        saved_ = record_;
        // Clearing the line does not advance the output position, so this is the end of the prompt
        // text.
        after_prompt_ = output_position();
    }

    // Unless a range is returned (ESC, an error, a break), the remembered
    // range is left as it was.
    ~RangePrompt() {
        if (!answered_) record_ = saved_;
    }

    RangePrompt(const RangePrompt&) = delete;
    RangePrompt& operator=(const RangePrompt&) = delete;

    bool run() {
        for (;;) {
            set_output_position(after_prompt_.column, after_prompt_.row);
            PointResult pointed = point(record_, Key::None, mode_ == StartMode::Range,
                                        mode_ == StartMode::PreviousRange);
            // Done before the key is judged, so when PointAgain follows in PreviousRange mode, the
            // next round starts from what was just pointed at.
            record_ = sorted_absolute(record_);
            Outcome outcome = take(pointed.key);
            if (outcome == Outcome::PointAgain) continue;
            answered_ = outcome == Outcome::Done;
            return answered_;
        }
    }

private:
    Outcome take(KeyCode key) {
        // The name list can itself be ended by another key, which goes round the loop and is
        // judged like a key that ended POINT mode.
        for (;;) {
            if (key == Key::Esc) return Outcome::Cancelled;
            if (key == Key::Enter) return Outcome::Done;
            if (is_printable(key)) return typed(key);
            if (key != Key::Name) {
                td_beep();
                return Outcome::PointAgain;
            }
            set_output_position(after_prompt_.column, after_prompt_.row);
            clear_to_end_of_line();
            NameChoice choice = choose_name(g_range_names);
            if (choice.kind == NameChoice::Kind::Esc) return Outcome::PointAgain;
            if (choice.kind == NameChoice::Kind::Name) return chosen(choice.name);
            key = choice.key;
        }
    }

    Outcome typed(KeyCode first) {
        // The key that ended POINT mode is already the first character of the text, so editing
        // starts with length 1 and the cursor after it.
        g_entry_line[0] = static_cast<char>(first);
        set_output_position(after_prompt_.column, after_prompt_.row);
        if (!edit_line(1, 1, kRangeTextLimit, false, false)) return Outcome::PointAgain;
        return read_typed(g_entry_line);
    }

    Outcome chosen(const char* name) {
        // One longer than the limit and zeroed: strncpy() adds no NUL when the name fills all 15
        // characters.
        char text[kNameShown + 1] = {};
        std::strncpy(text, name, kNameShown);
        set_output_position(after_prompt_.column, after_prompt_.row);
        put_text(text);
        return read_typed(text);
    }

    // A typed address, two joined by ".", or a range name; nothing may follow.
    Outcome read_typed(const char* text) {
        std::optional<RangeRead> read = read_range(text, pointer_cell(), TextContext::Prompt);
        // report_error() must not return here, since the next line uses the result without another
        // test.
        if (!read || *read->end != '\0') report_error(Err::IllegalAddress);
        record_ = sorted_absolute(read->range);
        return Outcome::Done;
    }

    CellRange& record_;
    StartMode mode_;
    CellRange saved_;
    OutputPosition after_prompt_;
    bool answered_ = false;
};

}  // namespace

bool range_prompt(const char* prompt, CellRange& remembered, StartMode mode) {
    // The temporary lives to the end of this statement, so the remembered range is settled before
    // the caller sees the result.
    return RangePrompt(prompt, remembered, mode).run();
}

CellRange pointer_range() {
    CellRef p = pointer_cell();
    return {p.col, p.row, p.col, p.row};
}

}  // namespace clc
