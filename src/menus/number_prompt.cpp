/*
 * Asks for a whole number within bounds, showing the default after the prompt. The first key
 * decides the path: ESC cancels, ENTER takes the default, and a digit becomes the start of the
 * entry line, which edit_line completes and read_whole_number converts.
 */
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "ui/error_display.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"

namespace clc {
namespace {

bool is_digit_key(KeyCode key) { return key >= '0' && key <= '9'; }

// ESC, ENTER or the digit that starts a number; other keys beep.
KeyCode first_number_key() {
    for (;;) {
        KeyCode key = next_key();
        if (key == Key::Esc || key == Key::Enter || is_digit_key(key)) return key;
        td_beep();
    }
}

}  // namespace

std::optional<int16_t> number_prompt(int16_t default_value, int16_t minimum, int16_t maximum,
                                     std::string_view prompt, std::string_view failure) {
    for (;;) {
        set_output_position(0, kPromptRow);
        put_text(prompt);
        const OutputPosition value_at = output_position();
        put_signed_decimal(default_value);
        set_cursor(value_at.column, value_at.row);
        g_program.mode = Mode::Edit;

        KeyCode key = first_number_key();
        if (key == Key::Esc || key == Key::Enter) {
            clear_panel();
            if (key == Key::Esc) return std::nullopt;
            return default_value;
        }
        g_entry_line[0] = static_cast<char>(key);
        set_output_position(value_at.column, value_at.row);
        clear_to_end_of_line();
        // An abandoned edit shows the default again, so ESC cancels the prompt only as the first
        // key.
        if (!edit_line(1, 1, kNumberPromptLimit, false, false)) continue;
        std::optional<int32_t> typed = read_whole_number(g_entry_line);
        // The bounds are checked in 32 bits, before narrowing: 40000 would turn into -25536 as a
        // 16-bit number.
        if (typed && *typed >= minimum && *typed <= maximum) {
            clear_panel();
            return static_cast<int16_t>(*typed);
        }
        refuse_input(failure);
        clear_panel();
    }
}

}  // namespace clc
