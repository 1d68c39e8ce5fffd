/*
 * Sets a column width either by steps with LEFT and RIGHT, the worksheet being redrawn after each,
 * or by a typed number. adjust_width writes each trial width straight into the caller's variable
 * before redrawing and keeps the entry value to restore on ESC. Both width_prompt overloads share
 * it and differ only in the type of the width.
 */
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/error_display.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

constexpr std::string_view kIllegalWidth = "Illegal column width";
constexpr int kWidthGap = 2;   // blanks after the width, over a longer one shown before

// The worksheet as it looks with the width being adjusted.
void show_width_change() {
    compute_visible_columns(current_window());
    g_program.redraw_all = true;
    update_screen();
}

bool is_digit_key(KeyCode key) { return key >= '0' && key <= '9'; }

template <class Width>
bool adjust_width(std::string_view prompt, Width& width) {
    const Width entry_width = width;
    for (;;) {
        clear_lines(kPromptRow, 1);
        set_output_position(0, kPromptRow);
        put_text(prompt);
        const OutputPosition value_at = output_position();
        // Also undoes earlier steps after an abandoned or refused entry: a width of 9 stepped to
        // 12 starts again from 9.
        width = entry_width;
        show_width_change();

        // Zero is no digit key, so the loop runs at least once; it is left with the first digit of
        // a typed width in key.
        KeyCode key = 0;
        while (!is_digit_key(key)) {
            g_program.mode = Mode::Point;
            set_output_position(value_at.column, value_at.row);
            put_decimal(width);
            put_blanks(kWidthGap);
            set_cursor(value_at.column, value_at.row);
            key = next_key();
            if (key == Key::Esc) {
                width = entry_width;
                show_width_change();
                return false;
            }
            if (key == Key::Enter) return true;
            if (key == Key::Left && width > kMinColumnWidth) {
                --width;
                show_width_change();
            } else if (key == Key::Right && width < kMaxColumnWidth) {
                ++width;
                show_width_change();
            } else if (!is_digit_key(key)) {
                // LEFT at the smallest width and RIGHT at the largest end up here too.
                td_beep();
            }
        }

        g_entry_line[0] = static_cast<char>(key);
        set_output_position(value_at.column, value_at.row);
        if (!edit_line(1, 1, kNumberPromptLimit, false, false)) continue;
        std::optional<int32_t> typed = read_whole_number(g_entry_line);
        if (typed && *typed >= kMinColumnWidth && *typed <= kMaxColumnWidth) {
            width = static_cast<Width>(*typed);
            // Here the redraw is only requested, while show_width_change also carries it out.
            compute_visible_columns(current_window());
            g_program.redraw_all = true;
            return true;
        }
        refuse_input(kIllegalWidth);
        // The prompt row needs no clearing here, as the next round begins with that.
        clear_lines(g_drivers.rows - 1, 1);
    }
}

}  // namespace

bool width_prompt(std::string_view prompt, uint8_t& column_width) { return adjust_width(prompt, column_width); }

bool width_prompt(std::string_view prompt, uint16_t& global_width) { return adjust_width(prompt, global_width); }

}  // namespace clc
