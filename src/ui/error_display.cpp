#include "ui/error_display.h"

#include <optional>
#include <string>

#include "drivers/drivers.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

bool screen_bound() { return g_drivers.td != nullptr && g_drivers.kb != nullptr; }

// The message on the bottom line waiting for its answer, if any.
std::optional<std::string> g_waiting;

void write_message(std::string_view text) {
    output_to_screen();
    set_attribute(Attr::Normal);
    set_output_position(0, g_drivers.rows - 1);
    put_text(text);
}

// Keys until Enter or Esc, other keys beeping, with `text` kept on the
// bottom line: the help screens cover that line, and HELP writes it again.
void wait_for_answer(std::string_view text) {
    struct Waiting {
        std::optional<std::string> outer = g_waiting;
        explicit Waiting(std::string_view text) { g_waiting = std::string(text); }
        ~Waiting() { g_waiting = outer; }
    } waiting(text);
    for (;;) {
        KeyCode key = next_key();
        if (key == Key::Enter || key == Key::Esc) return;
        td_beep();
    }
}

// The message on the bottom line in ERROR mode until Enter or Esc; type-ahead
// is thrown away so that nothing typed before the failure answers it.
void show_and_wait(Err number) {
    const std::string_view text = error_message(number);
    write_message(text);
    flush_keys();
    td_beep();
    g_program.mode = Mode::Error;
    g_program.help_context = Help::Error;
    wait_for_answer(text);
}

}  // namespace

void show_report(Err number) {
    if (!screen_bound()) return;
    show_and_wait(number);
    count_answered_error();
    g_program.indicator_mask = Indicator::All;
    clear_panel();
}

void redraw_error_message() {
    if (g_waiting) write_message(*g_waiting);
}

void refuse_input(std::string_view message) {
    write_message(message);
    td_beep();
    wait_for_answer(message);
}

void warn(Err number) {
    record_error(number);
    if (!screen_bound()) return;
    MacroState macro = g_program.macro_state;
    bool cmd = g_program.cmd_indicator;
    stop_macro();
    show_and_wait(number);
    clear_panel();
    g_program.macro_state = macro;
    g_program.cmd_indicator = cmd;
}

}  // namespace clc
