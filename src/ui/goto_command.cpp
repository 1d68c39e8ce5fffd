/*
 * Asks for an address and moves the current window's pointer there, scrolling only if the cell
 * lies outside the scrolling area. When the prompt returns false, the pointer stays where it was.
 */
#include "ui/goto_command.h"

#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/screen_output.h"
#include "ui/range_prompt.h"

namespace clc {
namespace {

// The cell becomes the top-left scrolling cell when it is not in view.
void go_to_cell(CellRef cell) {
    DisplayWindow& w = current_window();
    w.pointer_column = cell.col;
    w.pointer_row = cell.row;
    bool outside = cell.col < w.left_column || cell.col >= w.left_column + scrolling_columns(w) ||
                   cell.row < w.top_row || cell.row >= w.top_row + scrolling_rows(w);
    if (!outside) return;
    // Both origins move even if only the row or only the column was out of view. A cell visible
    // merely as a title also counts as outside.
    w.left_column = cell.col;
    w.top_row = cell.row;
    compute_visible_columns(w);
    g_program.redraw_all = true;
}

}  // namespace

void goto_command() {
    set_output_position(0, kPromptRow);
    g_program.help_context = Help::Goto;
    CellRange cell = pointer_range();
    if (range_prompt("Enter address to go to: ", cell, StartMode::Cell)) go_to_cell(cell.first());
}

}  // namespace clc
