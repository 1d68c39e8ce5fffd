// /Range and its sub-menus. Range names are stand-ins that ask what they
// will ask, then beep.
#include "commands/block_commands.h"
#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/settings_commands.h"
#include "data/justify.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/range_input.h"

namespace clc {
namespace {

constexpr int kNameBytes = 16;   // only the first 15 characters of a name count

MenuResult name_create() {
    char name[kNameBytes] = "";
    CellRange range;
    for (;;) {
        if (!text_step(Help::RangeNameToCreate, "Enter name: ", name, kNameBytes, false)) return MenuResult::Again;
        if (range_step(half_width(), Help::NamedRange, "Enter range: ", range, StartMode::Range))
            return not_available();
    }
}

MenuResult name_delete() {
    char name[kNameBytes] = "";
    return not_available_after(text_step(Help::RangeNameToDelete, "Enter name to delete: ", name, kNameBytes, false));
}

MenuResult label_direction() {
    CellRange range;
    return not_available_after(range_step(0, Help::RangeLabelRange, "Enter label range: ", range, StartMode::Range));
}

constexpr MenuItem kLabelsMenu[] = {
    {"Right", "Each label in range names cell to its right", label_direction},
    {"Down", "Each label in range names cell below it", label_direction},
    {"Left", "Each label in range names cell to its left", label_direction},
    {"Up", "Each label in range names cell above it", label_direction},
    kMenuEnd,
};

MenuResult name_labels() { return open_menu(kLabelsMenu, Help::Labels); }

constexpr MenuItem kNameMenu[] = {
    {"Create", "Create or modify a range name", name_create},
    {"Delete", "Delete a range name", name_delete},
    {"Labels", "Create names from a range of labels", name_labels},
    {"Reset", "Delete all range names", not_available},
    kMenuEnd,
};

MenuResult name_menu() { return open_menu(kNameMenu, Help::RangeName); }

// The paragraph fits the columns of the range as the window shows them.
MenuResult justify_command() {
    CellRange range;
    if (!range_step(0, Help::Range, "Enter justify range: ", range, StartMode::Range)) return MenuResult::Again;
    int width = 0;
    for (uint32_t c = range.first_col; c <= range.last_col; ++c) width += column_width(current_window(), int(c));
    justify_range(range, width);
    g_program.redraw_all = true;
    return MenuResult::Done;
}

MenuResult input_command() { return range_input_command() ? MenuResult::Done : MenuResult::Again; }

constexpr MenuItem kRangeMenu[] = {
    {"Format", "Format a cell or range of cells", range_format_command},
    {"Label-Prefix", "Align a label or range of labels (Left, Right, or Center)", range_label_prefix_command},
    {"Erase", "Erase a cell or range of cells", range_erase_command},
    {"Name", "Create, delete, or modify range names", name_menu},
    {"Justify", "Adjust width of a column of labels", justify_command},
    {"Protect", "Disallow changes to a range if protection is enabled", range_protect_command},
    {"Unprotect", "Allow changes to a range", range_unprotect_command},
    {"Input", "Enter data into the unprotected cells in a range", input_command},
    kMenuEnd,
};

}  // namespace

MenuResult range_menu() { return open_menu(kRangeMenu, Help::Range); }

}  // namespace clc
