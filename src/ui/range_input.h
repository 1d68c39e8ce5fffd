// /Range Input: entries go only into the unprotected cells of a range, the
// pointer keys walking among them, until ESC or ENTER on an empty line.
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

struct RangeInputState {
    CellRange remembered;   // offered by the next /Range Input
};

extern RangeInputState g_range_input;

void reset_range_input();

// Asks for the range (anchored at the pointer the first time, the last
// range after that) and runs the form; false when the prompt was left with ESC.
bool range_input_command();

// The form over a range (corners sorted). "No unprotected cells in range"
// when it has none. Pointer, scroll position and macro state come back as
// they were.
void run_range_input(const CellRange& range);

}  // namespace clc
