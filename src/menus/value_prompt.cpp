#include "menus/prompt_formula.h"
#include "menus/prompts.h"
#include "drivers/drivers.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "number/extreal.h"
#include "ui/display_values.h"
#include "ui/error_display.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"

namespace clc {
namespace {

constexpr uint8_t kGeneralFormat = 0x71;

// Text: the entry line holds what was typed.
enum class Answer { Cancel, Keep, Text };

// With the present value shown: ESC cancels, ENTER keeps it, a character
// starts the entry as its first character.
Answer first_value_key() {
    for (;;) {
        KeyCode key = next_key();
        if (key == Key::Esc) return Answer::Cancel;
        if (key == Key::Enter) return Answer::Keep;
        if (is_printable(key)) {
            g_entry_line[0] = static_cast<char>(key);
            return Answer::Text;
        }
        td_beep();
    }
}

Answer read_answer(double current, OutputPosition entry_at, bool show_current) {
    for (;;) {
        g_program.mode = Mode::Edit;
        int typed = 0;
        if (show_current) {
            set_output_position(entry_at.column, entry_at.row);
            put_value(from_double(current), kGeneralFormat, 0);
            set_cursor(entry_at.column, entry_at.row);
            Answer first = first_value_key();
            if (first != Answer::Text) return first;
            typed = 1;
        } else if (g_keyboard.break_pending) {
            return Answer::Cancel;
        }
        set_output_position(entry_at.column, entry_at.row);
        // ESC in the editor leaves the prompt on screen and starts over.
        if (edit_line(typed, typed, kValuePromptLimit, false, false)) return Answer::Text;
    }
}

}  // namespace

bool value_prompt(double& result, std::string_view prompt, OutputPosition at, bool show_current, bool retry) {
    for (;;) {
        set_output_position(at.column, at.row);
        put_text(prompt);
        clear_to_end_of_line();
        Answer answer = read_answer(result, output_position(), show_current);
        if (answer != Answer::Text) return answer == Answer::Keep;
        if (std::optional<double> value = prompt_formula_value(g_entry_line)) {
            result = *value;
            return true;
        }
        if (!retry) report_error(Err::IllegalNumberInput);
        uint16_t help = g_program.help_context;   // the warning shows its own help
        warn(Err::IllegalNumberInput);
        g_program.help_context = help;
    }
}

}  // namespace clc
