#include "ui/line_editor.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "drivers/drivers.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"
#include "ui/error_display.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {

EditorHooks g_editor_hooks;

namespace {

constexpr std::string_view kValueStart = "+-@($#.0123456789";
constexpr std::string_view kOperators = "(+-*/^=><#,";
constexpr int kBigStep = 5;              // BIG RIGHT and BIG LEFT in EDIT mode
constexpr int kPointingRoom = 18;        // columns kept free for an address being pointed at

// What the editor does after a key.
enum class Next { Show, Restart, Finish, Cancel, Reprocess };

struct Editor {
    char* text = g_entry_line;
    int cursor = 0;
    int length = 0;
    int limit = 0;
    int offset = 0;          // first character shown
    int start_column = 0;
    int start_row = 0;
    int shown = 0;           // characters shown
    int margin = 0;          // the farthest the cursor may sit from the offset
    bool entry_mode = false;
    bool command_keys = false;
    bool have_pending = false;   // the key that ended pointing is processed next
    KeyCode pending_key = 0;

    bool empty() const { return length == 0; }
    bool editing() const { return g_program.mode == Mode::Edit; }

    // A fresh start: the mode, and a scroll offset that shows the cursor.
    void begin() {
        g_program.mode = entry_mode && empty() ? Mode::Ready : Mode::Edit;
        offset = std::max(cursor - margin, 0);
    }

    void set_entry_mode_indicator() {
        if (editing()) {
            g_program.help_context = Help::EditEntry;
        } else if (empty()) {
            g_program.mode = Mode::Ready;
            g_program.help_context = Help::EmptyEntry;
        } else if (is_value_start(text[0])) {
            g_program.mode = Mode::Value;
            g_program.help_context = Help::ValueEntry;
        } else {
            g_program.mode = Mode::Label;
            g_program.help_context = Help::LabelEntry;
        }
    }

    void redisplay() {
        if (entry_mode) set_entry_mode_indicator();
        std::fill(text + length, text + limit, ' ');
        // Past the limit (the offset can run ahead of the text while
        // pointing) the buffer holds nothing to show: blanks.
        int from_text = std::clamp(limit - offset, 0, shown);
        set_output_position(start_column, start_row);
        put_text_max(std::string_view(text + std::min(offset, limit), static_cast<size_t>(from_text)), from_text);
        put_blanks(shown - from_text);
        set_cursor(start_column + cursor - offset, start_row);
    }

    void keep_cursor_visible() {
        if (cursor < offset)
            offset = cursor;
        else if (cursor - margin > offset)
            offset = cursor - margin;
        else if (length - margin >= 0 && length - margin < offset)
            offset = length - margin;
    }

    void insert(const char* s, int n) {
        std::memmove(text + cursor + n, text + cursor, static_cast<size_t>(length - cursor));
        std::memcpy(text + cursor, s, static_cast<size_t>(n));
        cursor += n;
        length += n;
    }

    void erase_at(int at) {
        std::memmove(text + at, text + at + 1, static_cast<size_t>(length - at - 1));
        --length;
    }

    Next ordinary_key(KeyCode key) {
        if (!is_printable(key) || length >= limit - 1) return beep();
        char c = static_cast<char>(key);
        insert(&c, 1);
        return Next::Show;
    }

    // A pointer key the cursor keys did not take.
    Next pointer_key(KeyCode key) {
        if (!entry_mode) return beep();
        if (empty()) return Next::Finish;
        bool after_operator = cursor == length && is_value_start(text[0]) && cursor > 0 &&
                              is_operator_char(text[cursor - 1]);
        return after_operator ? point_from_formula(key) : Next::Finish;
    }

    Next point_from_formula(KeyCode first_key) {
        if (cursor + kPointingRoom - margin > offset) {
            offset = cursor + kPointingRoom - margin;
            redisplay();
        }
        set_output_position(start_column + cursor - offset, start_row);
        Mode mode = g_program.mode;
        KeyCode end_key = g_editor_hooks.point_reference(first_key);
        g_program.mode = mode;
        if (end_key == Key::Esc) return Next::Show;
        int n = static_cast<int>(strnlen(g_second_line, kLineBufferSize));
        if (length + n >= limit) return Next::Show;   // no room: the ending key is dropped
        insert(g_second_line, n);
        have_pending = true;
        pending_key = end_key;
        return Next::Reprocess;
    }

    Next handle(KeyCode key);

    static Next beep() {
        td_beep();
        return Next::Show;
    }
};

// The keys with a rule of their own. Cursor keys move the cursor only in
// EDIT mode; elsewhere they are pointer keys.
struct EditorKey {
    KeyCode key;
    Next (*rule)(Editor& e);
};

Next step_cursor(Editor& e, int to, bool allowed) {
    if (!allowed) return Editor::beep();
    e.cursor = to;
    return Next::Show;
}

constexpr EditorKey kCursorKeys[] = {
    {Key::Right, [](Editor& e) { return step_cursor(e, e.cursor + 1, e.cursor < e.length); }},
    {Key::Left, [](Editor& e) { return step_cursor(e, e.cursor - 1, e.cursor > 0); }},
    {Key::Home, [](Editor& e) { return step_cursor(e, 0, true); }},
    {Key::End, [](Editor& e) { return step_cursor(e, e.length, true); }},
    {Key::BigRight, [](Editor& e) { return step_cursor(e, std::min(e.cursor + kBigStep, e.length), e.cursor < e.length); }},
    {Key::BigLeft, [](Editor& e) { return step_cursor(e, std::max(e.cursor - kBigStep, 0), e.cursor > 0); }},
};

Next escape(Editor& e) {
    if (e.empty()) return Next::Cancel;
    e.cursor = e.length = e.offset = 0;
    return Next::Show;
}

Next backspace(Editor& e) {
    if (e.cursor == 0) return Editor::beep();
    e.erase_at(--e.cursor);
    return Next::Show;
}

Next del(Editor& e) {
    if (e.cursor == e.length) return Editor::beep();
    e.erase_at(e.cursor);
    return Next::Show;
}

// CALC: a value entry becomes its value, in EDIT mode; empty, READY recalculates.
Next calc(Editor& e) {
    if (!e.entry_mode) return Editor::beep();
    if (e.empty()) return Next::Finish;
    if (!is_value_start(e.text[0])) return Editor::beep();
    std::optional<int> n = value_of_line(e.length);
    if (!n) return Editor::beep();
    e.cursor = e.length = *n;
    return Next::Restart;
}

// EDIT: an empty entry fetches the pointer's cell; otherwise EDIT mode toggles.
// A cell whose text does not fit the line is not fetched, so that Enter
// cannot store a shortened copy over it.
Next edit(Editor& e) {
    if (e.entry_mode && e.empty()) {
        CellRef here{current_window().pointer_column, current_window().pointer_row};
        std::optional<int> n = cell_text(here);
        if (!n || *n > e.limit - 1) {
            warn(Err::InputLineTooLong);
            return Next::Show;
        }
        if (*n > 0) {
            e.cursor = e.length = *n;
            return Next::Restart;
        }
    }
    g_program.mode = e.editing() ? Mode::Ready : Mode::Edit;
    return Next::Show;
}

constexpr EditorKey kEditingKeys[] = {
    {Key::Esc, escape}, {Key::Backspace, backspace}, {Key::Calc, calc}, {Key::Del, del}, {Key::Edit, edit},
};

template <size_t N>
const EditorKey* find_rule(const EditorKey (&table)[N], KeyCode key) {
    for (const EditorKey& k : table)
        if (k.key == key) return &k;
    return nullptr;
}

Next Editor::handle(KeyCode key) {
    if (const EditorKey* k = editing() ? find_rule(kCursorKeys, key) : nullptr) return k->rule(*this);
    if (const EditorKey* k = find_rule(kEditingKeys, key)) return k->rule(*this);
    if (command_keys && is_ready_command_key(key) && entry_mode && empty()) return Next::Finish;
    if (is_pointer_key(key)) return pointer_key(key);
    if (key == Key::Enter) return Next::Finish;
    return ordinary_key(key);
}

}  // namespace

bool is_value_start(char c) { return c != '\0' && kValueStart.find(c) != std::string_view::npos; }
bool is_operator_char(char c) { return c != '\0' && kOperators.find(c) != std::string_view::npos; }

std::optional<int> edit_line(int cursor, int length, int limit, bool entry_mode, bool command_keys) {
    Editor e;
    e.limit = std::clamp(limit, 1, kLineBufferSize - 1);
    e.length = std::clamp(length, 0, e.limit - 1);
    e.cursor = std::clamp(cursor, 0, e.length);
    e.entry_mode = entry_mode;
    e.command_keys = command_keys;
    OutputPosition at = output_position();
    e.start_column = at.column;
    e.start_row = at.row;
    e.shown = std::max(std::min(g_drivers.columns - e.start_column, e.limit), 0);
    e.margin = std::max(std::min(g_drivers.columns - 1 - e.start_column, e.limit), 0);
    e.begin();
    for (;;) {
        KeyCode key = e.pending_key;
        if (e.have_pending) {
            e.have_pending = false;
        } else {
            e.redisplay();
            key = next_key();
        }
        Next next = e.handle(key);
        if (next == Next::Finish || next == Next::Cancel) {
            g_keyboard.last_key = key;
            e.text[e.length] = '\0';
            if (next == Next::Cancel) return std::nullopt;
            return e.length;
        }
        if (next == Next::Restart) {
            e.begin();   // in EDIT mode: the line is not empty
        } else {
            e.keep_cursor_visible();
        }
    }
}

}  // namespace clc
