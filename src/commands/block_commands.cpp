// /Range Erase, /Copy, /Move, /Worksheet Insert and Delete: their prompts,
// then the edit, with WAIT shown while it runs.
#include "commands/block_commands.h"

#include "commands/command_steps.h"
#include "formula/evaluator.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "sheet/formula_list.h"
#include "sheet/structural_edits.h"
#include "ui/display_window.h"
#include "ui/indicators.h"

namespace clc {
namespace {

// A FROM range from the start of the prompt line, a TO range from its
// middle; ESC at TO asks FROM again.
bool from_to(const char* from_prompt, uint16_t from_help, const char* to_prompt, uint16_t to_help, CellRange& from,
             CellRange& to) {
    for (;;) {
        // ESC here is the one way to a false result. A FROM accepted before an ESC at TO stays in
        // the caller's variable, which is local to the command.
        if (!range_step(0, from_help, from_prompt, from, StartMode::Range)) return false;
        if (range_step(half_width(), to_help, to_prompt, to, StartMode::Cell)) return true;
    }
}

// The shared ending of these commands: the edit can change what is shown outside the range given,
// so the whole screen is marked for redrawing.
MenuResult redrawn() {
    g_program.redraw_all = true;
    return MenuResult::Done;
}

// The edit is a template argument, so a command needs just its prompt, help context and edit
// function. ESC returns Again before WAIT is shown or a cell is touched.
template <void (*kEdit)(const CellRange&)>
MenuResult one_range(const char* prompt, uint16_t help) {
    CellRange range;
    if (!range_step(0, help, prompt, range, StartMode::Range)) return MenuResult::Again;
    show_wait();
    kEdit(range);
    return redrawn();
}

// Pairs the erase with a recalculation request, since formulas may depend on the erased cells.
void erase_and_recalculate(const CellRange& range) {
    request_recalculation(false);
    erase_range(range);
}

// Widths are kept apart from the cells and need their own shift by the same count: columns 2 to 4
// give 4 - 2 + 1 = 3.
void insert_and_widen(const CellRange& range) {
    insert_columns(range);
    insert_column_widths(range.first_col, range.last_col - range.first_col + 1);
}

// Without the second call the columns that close the gap would not bring their widths along.
void delete_and_narrow(const CellRange& range) {
    delete_columns(range);
    delete_column_widths(range.first_col, range.last_col - range.first_col + 1);
}

}  // namespace

MenuResult copy_command() {
    CellRange from, to;
    if (!from_to("Enter range to copy FROM: ", Help::CopyFrom, "Enter range to copy TO: ", Help::CopyTo, from, to))
        return MenuResult::Again;
    show_wait();
    // The evaluator is passed in as a function, so the copy itself need not know the formula code.
    copy_range(from, to, false, evaluate_formula_cell);
    return redrawn();
}

MenuResult move_command() {
    CellRange from, to;
    if (!from_to("Enter range to move FROM: ", Help::MoveFrom, "Enter range to move TO: ", Help::MoveTo, from, to))
        return MenuResult::Again;
    show_wait();
    // Just the first cell of TO counts; pointing at a larger TO range makes no difference.
    move_block(from, to.first(), true);
    return redrawn();
}

MenuResult range_erase_command() {
    return one_range<erase_and_recalculate>("Enter range to erase: ", Help::RangeErase);
}
MenuResult insert_columns_command() {
    return one_range<insert_and_widen>("Enter column insert range: ", Help::InsertColumns);
}
// Rows go straight to the edit, with no width step as for columns.
MenuResult insert_rows_command() { return one_range<insert_rows>("Enter row insert range: ", Help::InsertRows); }
MenuResult delete_columns_command() {
    return one_range<delete_and_narrow>("Enter range of columns to delete: ", Help::DeleteColumns);
}
MenuResult delete_rows_command() {
    return one_range<delete_rows>("Enter range of rows to delete: ", Help::DeleteRows);
}

}  // namespace clc
