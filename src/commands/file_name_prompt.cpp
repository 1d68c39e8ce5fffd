#include <algorithm>
#include <vector>

#include "menus/prompt_input.h"
#include "drivers/drivers.h"
#include "commands/file_prompts.h"
#include "files/file_search.h"
#include "frame/program_state.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kListRow = kPromptRow + 1;
constexpr int kListColumnWidth = 10;   // an 8-character name and two blanks

// The keys that begin typing a name.
bool starts_name(KeyCode key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') ||
           key == '*' || key == '?' || key == '_';
}

// How one stage of the prompt ended: with a name, with ESC, or with the key
// that starts typing.
struct Stage {
    enum class End : uint8_t { Name, Escape, Typing } end = End::Escape;
    std::string name;
    KeyCode key = 0;
};

Stage typing(KeyCode key) { return {Stage::End::Typing, {}, key}; }

int list_cell(int column) { return kListRow * g_drivers.columns + column; }

void unmark_list() { td_highlight_off(g_drivers.columns, list_cell(0)); }

void clear_list_row() {
    unmark_list();
    clear_lines(kListRow, 1);
}

// The files of the kind, one row of them at a time on the third line.
struct FileList {
    std::vector<std::string> names;
    int per_row = 1;
    int current = 0;

    int last() const { return static_cast<int>(names.size()) - 1; }
    int row(int i) const { return i / per_row; }

    void show() const {
        clear_list_row();
        const int first = row(current) * per_row;
        for (int i = first; i <= last() && i < first + per_row; ++i) {
            set_output_position((i - first) * kListColumnWidth, kListRow);
            put_text(names[static_cast<size_t>(i)]);
        }
        td_highlight_on(kNameLength, list_cell((current - first) * kListColumnWidth));
    }

    // The name a cursor key moves to; nothing for a refused move or
    // another key.
    std::optional<int> moved(KeyCode key) const {
        switch (key) {
        case Key::Right: return current == last() ? 0 : current + 1;
        case Key::Left: return current == 0 ? last() : current - 1;
        case Key::Down:
            if (row(current) == row(last())) return std::nullopt;
            return std::min(current + per_row, last());
        case Key::Up:
            if (row(current) == 0) return std::nullopt;
            return current - per_row;
        case Key::Home: return 0;
        case Key::End: return last();
        default: return std::nullopt;
        }
    }
};

std::string trimmed(std::string name) {
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

OutputPosition show_prompt(std::string_view prompt) {
    clear_lines(kPromptRow, 2);
    set_output_position(0, kPromptRow);
    put_text(prompt);
    return output_position();
}

// The default after the prompt until a key decides: ENTER takes it, ESC
// erases it for the list.
Stage offer_default(OutputPosition after, std::string_view default_name) {
    put_text(default_name);
    g_program.mode = Mode::Edit;
    for (;;) {
        set_cursor(after.column, after.row);
        const KeyCode key = next_key();
        if (key == Key::Enter) return {Stage::End::Name, std::string(default_name), 0};
        if (starts_name(key)) return typing(key);
        if (key == Key::Esc) {
            set_output_position(after.column, after.row);
            clear_to_end_of_line();
            return {Stage::End::Escape, {}, 0};
        }
        td_beep();
    }
}

Stage choose_from_list(OutputPosition after, FileKind kind) {
    FileList list{gather_file_list(kind), std::max(g_drivers.columns / kListColumnWidth, 1), 0};
    g_program.mode = Mode::Menu;
    for (;;) {
        if (!list.names.empty()) list.show();
        hide_cursor();
        const KeyCode key = next_key();
        if (key == Key::Esc) {
            unmark_list();
            clear_lines(kPromptRow, 2);
            return {};
        }
        if (starts_name(key)) {
            clear_list_row();
            return typing(key);
        }
        if (list.names.empty()) {
            td_beep();
            continue;
        }
        if (key == Key::Enter) {
            std::string name = trimmed(list.names[static_cast<size_t>(list.current)]);
            set_output_position(after.column, after.row);
            put_text(name);
            clear_list_row();
            return {Stage::End::Name, name, 0};
        }
        if (std::optional<int> to = list.moved(key)) list.current = *to; else td_beep();
    }
}

// The line editor after the prompt, beginning with the key typed.
std::optional<std::string> type_name(OutputPosition after, KeyCode first) {
    g_entry_line[0] = static_cast<char>(first);
    set_output_position(after.column, after.row);
    clear_to_end_of_line();
    std::optional<int> length = edit_line(1, 1, kFileNameLimit, false, false);
    if (!length) return std::nullopt;
    return std::string(g_entry_line, static_cast<size_t>(*length));
}

}  // namespace

std::optional<std::string> prompt_file_name(uint16_t help, FileKind kind, std::string_view prompt,
                                            std::string_view default_name) {
    g_program.help_context = help;
    for (;;) {
        const OutputPosition after = show_prompt(prompt);
        Stage stage;   // without a default, the list comes first
        if (!default_name.empty()) stage = offer_default(after, default_name);
        if (stage.end == Stage::End::Escape) {
            stage = choose_from_list(after, kind);
            if (stage.end == Stage::End::Escape) return std::nullopt;
        }
        if (stage.end == Stage::End::Name) return stage.name;
        // ESC in the editor asks again from the start.
        if (std::optional<std::string> typed = type_name(after, stage.key)) return typed;
    }
}

}  // namespace clc
