#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "macro/macro_engine.h"
#include "macro/macro_state.h"
#include "macro/user_menu.h"
#include "menus/menu_engine.h"
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/range_prompt.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

constexpr int kMessageLimit = 40;                 // the prompt a macro writes for the user
constexpr OutputPosition kPromptAt{0, kPromptRow};

// A location typed by the macro into the shared location record; false
// after ESC.
bool read_location(StartMode mode) {
    set_output_position(kPromptAt.column, kPromptAt.row);
    return range_prompt("", g_macro.location, mode);
}

// A cancelled step, or BREAK while single step waited, stops the macro.
void check(bool done) {
    if (!done || g_macro.break_requested) resume_main_loop();
}

// The user answers in place of the macro: keys come from the keyboard until
// the answer is in. A BREAK on the way leaves the macro off.
template <class Ask>
auto ask_user(Ask ask) {
    g_program.macro_state = MacroState::Off;
    auto answer = ask();
    if (!g_keyboard.break_pending) g_program.macro_state = MacroState::Running;
    return answer;
}

// The message the macro types for a user prompt, then where the answer goes.
CellRef read_message_and_location(char (&message)[kMessageLimit]) {
    set_output_position(kPromptAt.column, kPromptAt.row);
    check(text_prompt("", message, kMessageLimit, false));
    check(read_location(StartMode::Cell));
    set_output_position(kPromptAt.column, kPromptAt.row);
    return g_macro.location.first();
}

void show_stored_cell() {
    request_recalculation(false);
    g_program.redraw_all = true;
    update_screen();
}

void go_to() {
    if (read_location(StartMode::Cell)) continue_at(g_macro.location.first());
}

void call() {
    if (g_macro.call_depth == kMaxMacroCalls) report_error(Err::TooManyNestingLevels);
    if (!read_location(StartMode::Cell)) return;
    g_macro.calls[static_cast<size_t>(g_macro.call_depth++)] = g_macro.at;
    continue_at(g_macro.location.first());
}

void return_from_call() {
    if (g_macro.call_depth == 0) report_error(Err::ReturnWithoutCall);
    g_macro.at = g_macro.calls[static_cast<size_t>(--g_macro.call_depth)];
}

void quit() { end_macro(); }

// Only a positive zero goes on to the next row; ERR and NA stay.
void if_condition() {
    double value = 0;
    if (!value_prompt(value, "", kPromptAt, false, false)) return;
    if (std::bit_cast<uint64_t>(value) == 0) continue_below();
}

void label_input() {
    char message[kMessageLimit];
    const CellRef at = read_message_and_location(message);
    char text[kLineBufferSize];
    check(ask_user([&] { return text_prompt(message, text, kEntryLimit, false); }));
    store_label(at, "'" + std::string(text));   // the prompt holds at most 240 characters
    show_stored_cell();
}

void number_input() {
    char message[kMessageLimit];
    const CellRef at = read_message_and_location(message);
    double value = 0;
    check(ask_user([&] { return value_prompt(value, message, kPromptAt, false, true); }));
    push_double(value);
    store_number(at);
    show_stored_cell();
}

void user_menu() {
    if (!read_location(StartMode::Range)) return;
    const CellRef first = g_macro.location.first();
    const MenuItem* menu = build_user_menu(first);
    const MenuPick pick = ask_user([&] { return pick_from_menu(menu, Help::None); });
    if (pick.value)
        continue_at({static_cast<uint16_t>(first.col + *pick.value), static_cast<uint16_t>(first.row + 2)});
}

struct XCommand {
    KeyCode letter;
    void (*run)();
};

constexpr std::array<XCommand, 8> kXCommands = {{
    {'C', call},        {'G', go_to},        {'I', if_condition}, {'L', label_input},
    {'M', user_menu},   {'N', number_input}, {'Q', quit},         {'R', return_from_call},
}};

}  // namespace

void run_x_command() {
    const KeyCode key = capital(next_key());
    for (const XCommand& x : kXCommands)
        if (x.letter == key) return x.run();
    report_error(Err::IllegalXCommand);
}

}  // namespace clc
