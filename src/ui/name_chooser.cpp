/*
 * Lets the user pick a name from a paged, highlighted list on one screen row, or start typing one
 * instead. choose_name copies the list into pages once, then redraws and reads a key in a loop
 * until ESC, ENTER or a printable key ends it. name_prompt runs that loop after its prompt and
 * turns the answer into text in g_entry_line, handing a typed first character to edit_line. A
 * picked name is returned as a pointer into g_chosen, which the next pick overwrites.
 */
#include "ui/name_chooser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kListRow = kPanelThirdRow;
constexpr int kPageColumn = 16;   // name k of a page starts at column 16 * k
constexpr int kNameShown = kMaxNameLength;
constexpr int kTypedNameLimit = kNameFieldBytes;   // the characters and the NUL

using ShownName = NameField;

// The chosen name outlives the list's snapshot.
ShownName g_chosen{};

// Highlights are addressed by one cell number counted row by row, not by column and row as text
// output is.
int list_cell(int column) { return kListRow * g_drivers.columns + column; }

void clear_list_row() {
    td_highlight_off(g_drivers.columns, list_cell(0));
    clear_lines(kListRow, 1);
}

// The names of the list in order, paged W at a time; pages start at the
// first name and at every W-th name after it.
struct NamePages {
    std::vector<ShownName> names;
    int per_page = 1;
    int current = 0;

    int count() const { return static_cast<int>(names.size()); }
    int last() const { return count() - 1; }
    // Integer division drops the place on the page: with 5 names a page, name 7 gives 7 / 5 * 5 =
    // 5.
    int page_start(int i) const { return i / per_page * per_page; }
    // Inclusive, and cut short on the last page: with 12 names, 5 a page, the page at 10 ends at
    // 11.
    int page_end(int start) const { return std::min(start + per_page, count()) - 1; }
    int last_page_start() const { return page_start(last()); }

    void show() const {
        clear_list_row();
        const int first = page_start(current);
        for (int i = first; i <= page_end(first); ++i) {
            set_output_position((i - first) * kPageColumn, kListRow);
            put_text_max(names[static_cast<size_t>(i)].data(), kNameShown);
        }
        td_highlight_on(kNameShown, list_cell((current - first) * kPageColumn));
    }

    // Another page, the highlight at the same place on it as far as it goes.
    int on_page(int start) const { return std::min(start + (current - page_start(current)), page_end(start)); }

    // Where a cursor key moves the highlight; -1 for a refused move or
    // another key.
    int moved(KeyCode key) const {
        const int start = page_start(current);
        switch (key) {
        case Key::Right: return current == last() ? 0 : current + 1;
        case Key::Left: return current == 0 ? last() : current - 1;
        // Down wraps from the last page to the first, while Up on the first page is refused. With
        // 12 names, 5 a page, Down from name 8 aims for 13 and is held to 11.
        case Key::Down: return on_page(start == last_page_start() ? 0 : start + per_page);
        case Key::Up: return start == 0 ? -1 : on_page(start - per_page);
        case Key::Home: return 0;
        case Key::End: return last();
        default: return -1;
        }
    }
};

NamePages pages_of(const NameList& list) {
    NamePages pages;
    // An 80-column screen gives 5 names a page. The minimum of 1 keeps page_start from dividing by
    // zero on a screen narrower than 16 columns.
    pages.per_page = std::max(g_drivers.columns / kPageColumn, 1);
    for (Location e : entries(list)) {
        ShownName name{};
        // strncpy adds no NUL to a name that fills all kNameShown characters; the zeroed field
        // supplies it.
        std::strncpy(name.data(), entry_name(e), kNameShown);
        pages.names.push_back(name);
    }
    return pages;
}

}  // namespace

NameChoice choose_name(const NameList& list) {
    g_program.mode = Mode::Menu;
    const OutputPosition prompt_end = output_position();
    NamePages pages = pages_of(list);
    for (;;) {
        if (pages.count() > 0) pages.show();
        // show() leaves the output position in the list row, so it goes back to the end of the
        // prompt before each key.
        set_output_position(prompt_end.column, prompt_end.row);
        set_cursor(prompt_end.column, prompt_end.row);
        const KeyCode key = next_key();
        if (key == Key::Esc) {
            clear_list_row();
            return {NameChoice::Kind::Esc};
        }
        if (key == Key::Enter && pages.count() > 0) {
            clear_list_row();
            // The pages die with this call, so the name is copied out before a pointer to it is
            // returned.
            g_chosen = pages.names[static_cast<size_t>(pages.current)];
            return {NameChoice::Kind::Name, g_chosen.data()};
        }
        if (is_printable(key) && key != ' ') {
            clear_list_row();
            return {NameChoice::Kind::Key, nullptr, key};
        }
        // With an empty list no move is possible: ENTER and the cursor keys just beep, and only
        // ESC or a printable key other than the blank gets out.
        const int to = pages.count() > 0 ? pages.moved(key) : -1;
        if (to < 0) {
            td_beep();
            continue;
        }
        pages.current = to;
    }
}

bool name_prompt(const NameList& list, const char* prompt) {
    for (;;) {
        set_output_position(0, kPromptRow);
        clear_to_end_of_line();
        put_text(prompt);
        const OutputPosition after = output_position();
        NameChoice choice = choose_name(list);
        set_output_position(after.column, after.row);
        switch (choice.kind) {
        case NameChoice::Kind::Esc: return false;
        case NameChoice::Kind::Name:
            std::memcpy(g_entry_line, choice.name, kNameShown + 1);
            put_text(g_entry_line);
            return true;
        case NameChoice::Kind::Key:
            g_entry_line[0] = static_cast<char>(choice.key);
            // The key is already the first character, so editing starts behind it. ESC first
            // empties the line, and a second ESC brings the prompt and list back. ENTER on an
            // emptied line still returns true, with an empty name.
            if (edit_line(1, 1, kTypedNameLimit, false, false)) return true;
            break;
        }
    }
}

}  // namespace clc
