// /Worksheet Global Column-Width and /Worksheet Column-Width Set and Reset,
// on the current window's widths.
#include "frame/help_contexts.h"
#include "menus/prompts.h"
#include "commands/settings_commands.h"
#include "frame/program_state.h"
#include "ui/display_window.h"

namespace clc {
namespace {

uint8_t& pointer_column_width() {
    DisplayWindow& w = current_window();
    return w.column_widths[w.pointer_column];
}

}  // namespace

MenuResult global_column_width_command() {
    g_program.help_context = Help::GlobalColumnWidth;
    bool set = width_prompt("Enter global column width (1..72): ", current_window().global_width);
    return set ? MenuResult::Done : MenuResult::Again;
}

// A column that followed the global width takes it as its own first, and
// keeps it even after ESC.
MenuResult column_width_set_command() {
    uint8_t& width = pointer_column_width();
    if (width == 0) width = static_cast<uint8_t>(current_window().global_width);
    g_program.help_context = Help::ColumnWidthSet;
    return width_prompt("Enter column width (1..72): ", width) ? MenuResult::Done : MenuResult::Again;
}

MenuResult column_width_reset_command() {
    pointer_column_width() = 0;
    compute_visible_columns(current_window());
    g_program.redraw_all = true;
    return MenuResult::Done;
}

}  // namespace clc
