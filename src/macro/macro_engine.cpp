#include "macro/macro_engine.h"

#include <optional>
#include <string_view>

#include "drivers/macro_key_names.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "macro/macro_state.h"
#include "sheet/cell_store.h"
#include "sheet/name_list.h"
#include "sheet/reference_walker.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"

namespace clc {

MacroEngine g_macro;

namespace {

constexpr char kEnterChar = '~';
constexpr std::string_view kPauseName = "?";

// The label the macro reads now; none when the cell holds anything else or
// lies outside the worksheet, which ends the macro.
std::optional<std::string_view> macro_text() {
    const CellRef at = g_macro.at.cell;
    if (at.col >= kColumns || at.row >= kRows) return std::nullopt;
    const Cell cell = get_cell(at);
    if (cell.type != CellType::Label) return std::nullopt;
    return label_text(cell.block);
}

// Single step: every keystroke waits for a key press, and BREAK then stops
// the macro without a message.
void wait_for_step() {
    flush_keys();
    if (read_key() == Key::Break) g_macro.break_requested = true;
}

// The key name that starts at text[0] ("{"); advances past its "}". None
// for the pause, which leaves the macro paused.
KeyCode read_key_name(std::string_view text) {
    const size_t close = text.find('}');
    if (close == std::string_view::npos) report_error(Err::UnrecognizedKeyName);
    const std::string_view inside = text.substr(1, close - 1);
    g_macro.at.offset = static_cast<uint16_t>(g_macro.at.offset + close);
    if (inside == kPauseName) {
        g_program.macro_state = MacroState::Paused;
        return Key::None;
    }
    const size_t blank = inside.find(' ');
    int count = 1;
    if (blank != std::string_view::npos) {
        count = repeat_count(inside.substr(blank + 1));
        if (count == 0) report_error(Err::UnrecognizedKeyName);
    }
    const MacroKeyName* name = find_macro_key_name(inside.substr(0, blank));
    if (!name) report_error(Err::UnrecognizedKeyName);
    const KeyCode key = translate_driver_code(name->driver_key);
    g_macro.repeated_key = key;
    g_macro.repeats_left = count - 1;
    return key;
}

}  // namespace

void end_macro() {
    stop_macro();
    update_indicators();
}

void continue_at(CellRef cell) {
    g_macro.at = {cell, kFirstMacroChar};
    g_macro.repeats_left = 0;
}

void continue_below() { continue_at({g_macro.at.cell.col, static_cast<uint16_t>(g_macro.at.cell.row + 1)}); }

void reset_macro_engine() {
    g_macro = {};
    set_running_macro_cell(&g_macro.at.cell);
}

bool start_macro(char letter) {
    if (g_program.macro_state != MacroState::Off) return true;
    const char name[] = {'\\', letter, '\0'};
    const NameLookup found = find_name(g_range_names, name, TextContext::Prompt);
    if (!found.found) return false;
    // A name left undefined by a deletion still starts its macro, which
    // ends at once on the destroyed cell.
    continue_at(name_range(found.entry).first());
    g_macro.call_depth = 0;
    g_macro.break_requested = false;
    g_program.macro_state = MacroState::Running;
    g_program.cmd_indicator = true;
    return true;
}

KeyCode next_macro_key() {
    for (;;) {
        check_break_key();
        const std::optional<std::string_view> text = macro_text();
        if (!text) {
            end_macro();
            return Key::None;
        }
        if (g_indicators.single_step) wait_for_step();
        if (g_macro.break_requested) {
            g_macro.break_requested = false;
            resume_main_loop();
        }
        if (g_macro.repeats_left > 0) {
            --g_macro.repeats_left;
            return g_macro.repeated_key;
        }
        // The end of a label is taken like a keystroke, single step waiting
        // for it too, and the reading goes on in the cell below.
        const uint16_t offset = g_macro.at.offset;
        if (offset >= text->size()) {
            continue_below();
            continue;
        }
        g_macro.at.offset = static_cast<uint16_t>(offset + 1);
        const char c = (*text)[offset];
        if (c == '{') return read_key_name(text->substr(offset));
        if (c == kEnterChar) return Key::Enter;
        // A byte that reads as "no key" (from a file; it cannot be typed)
        // would hand the keyboard to the user in the middle of the macro.
        if (static_cast<KeyCode>(c) == Key::None) continue;
        return static_cast<KeyCode>(c);
    }
}

}  // namespace clc
