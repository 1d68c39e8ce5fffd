/*
 * Gives the command handlers their prompts, setting the help context before asking so that help
 * matches the question. The range and text steps also place the prompt on the prompt row; the
 * number step sets no position.
 */
#include "commands/command_steps.h"

#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "drivers/drivers.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "ui/range_prompt.h"
#include "ui/screen_output.h"

namespace clc {

// Integer division: with 80 columns the half is 40 and the third 26.
int half_width() { return g_drivers.columns / 2; }
int third_width() { return g_drivers.columns / 3; }

bool range_step(int column, uint16_t help, const char* prompt, CellRange& range, StartMode start) {
    g_program.help_context = help;
    set_output_position(column, kPromptRow);
    if (start != StartMode::Range) return range_prompt(prompt, range, start);
    // Range mode works on a copy that starts at the pointer. The caller's range is written after
    // success, so ESC leaves it alone.
    CellRange at_pointer = pointer_range();
    if (!range_prompt(prompt, at_pointer, start)) return false;
    range = at_pointer;
    return true;
}

bool text_step(uint16_t help, const char* prompt, char* buffer, int limit, bool show_current) {
    g_program.help_context = help;
    set_output_position(0, kPromptRow);
    return text_prompt(prompt, buffer, limit, show_current);
}

std::optional<int16_t> number_step(uint16_t help, const NumberAsk& ask, int16_t current) {
    g_program.help_context = help;
    return number_prompt(current, ask.minimum, ask.maximum, ask.prompt, ask.failure);
}

MenuResult not_available() {
    td_beep();
    return MenuResult::Again;
}

MenuResult not_available_after(bool answered) { return answered ? not_available() : MenuResult::Again; }

}  // namespace clc
