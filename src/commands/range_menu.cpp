// /Range and its sub-menus.
#include "commands/block_commands.h"
#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/range_name_commands.h"
#include "commands/settings_commands.h"
#include "data/justify.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/range_input.h"

namespace clc {
namespace {

// The paragraph fits the columns of the range as the window shows them.
MenuResult justify_command() {
    // Escaping the range prompt yields Again with nothing changed yet, and Done follows only after
    // the labels have been justified.
    CellRange range;
    if (!range_step(0, Help::Range, "Enter justify range: ", range, StartMode::Range)) return MenuResult::Again;
    int width = 0;
    // Both end columns count, with the widths of the current window. Columns 9, 9 and 12 wide give
    // the labels a line of 30 characters.
    for (uint32_t c = range.first_col; c <= range.last_col; ++c) width += column_width(current_window(), int(c));
    justify_range(range, width);
    // Justifying can touch many cells, so the whole sheet is marked for redrawing.
    g_program.redraw_all = true;
    return MenuResult::Done;
}

// Turns the bool of the input loop into a MenuResult, false becoming Again as it does for an
// abandoned range prompt.
MenuResult input_command() { return range_input_command() ? MenuResult::Done : MenuResult::Again; }

// Handlers share one signature, so Name can open a further menu from the same kind of row that
// runs a command directly. The table must end with kMenuEnd.
constexpr MenuItem kRangeMenu[] = {
    {"Format", "Format a cell or range of cells", range_format_command},
    {"Label-Prefix", "Align a label or range of labels (Left, Right, or Center)", range_label_prefix_command},
    {"Erase", "Erase a cell or range of cells", range_erase_command},
    {"Name", "Create, delete, or modify range names", range_name_menu},
    {"Justify", "Adjust width of a column of labels", justify_command},
    {"Protect", "Disallow changes to a range if protection is enabled", range_protect_command},
    {"Unprotect", "Allow changes to a range", range_unprotect_command},
    {"Input", "Enter data into the unprotected cells in a range", input_command},
    kMenuEnd,
};

}  // namespace

MenuResult range_menu() { return open_menu(kRangeMenu, Help::Range); }

}  // namespace clc
