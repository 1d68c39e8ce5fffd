// Stand-ins until the structural edits are built: they ask for their ranges,
// then beep, and their menu stays.
#include "commands/block_commands.h"

#include "commands/command_steps.h"
#include "frame/help_contexts.h"

namespace clc {
namespace {

// A FROM range from the start of the prompt line, a TO cell from its
// middle; ESC at TO asks FROM again.
MenuResult from_to(const char* from_prompt, uint16_t from_help, const char* to_prompt, uint16_t to_help) {
    CellRange from, to;
    for (;;) {
        if (!range_step(0, from_help, from_prompt, from, StartMode::Range)) return MenuResult::Again;
        if (range_step(half_width(), to_help, to_prompt, to, StartMode::Cell)) return not_available();
    }
}

MenuResult one_range(const char* prompt, uint16_t help) {
    CellRange range;
    return not_available_after(range_step(0, help, prompt, range, StartMode::Range));
}

}  // namespace

MenuResult copy_command() {
    return from_to("Enter range to copy FROM: ", Help::CopyFrom, "Enter range to copy TO: ", Help::CopyTo);
}

MenuResult move_command() {
    return from_to("Enter range to move FROM: ", Help::MoveFrom, "Enter range to move TO: ", Help::MoveTo);
}

MenuResult range_erase_command() { return one_range("Enter range to erase: ", Help::RangeErase); }
MenuResult insert_columns_command() { return one_range("Enter column insert range: ", Help::InsertColumns); }
MenuResult insert_rows_command() { return one_range("Enter row insert range: ", Help::InsertRows); }
MenuResult delete_columns_command() { return one_range("Enter range of columns to delete: ", Help::DeleteColumns); }
MenuResult delete_rows_command() { return one_range("Enter range of rows to delete: ", Help::DeleteRows); }

}  // namespace clc
