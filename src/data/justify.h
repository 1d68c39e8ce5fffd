// /Range Justify: the labels of a column from the range's first cell down
// read as one paragraph of words and written back as left-aligned labels
// that fit the width of the range's columns. The paragraph ends at the
// first cell that is not a label; cells of the column below it move up or
// down with the text, down to the range's last row.
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

// width: the screen width of the range's columns. Text that needs rows past
// the range's last row (or past the worksheet's, for a one-row range) is
// added to the last label written, and "Justify range is full or line too
// long" ends the command. A line longer than a label holds (a range wider
// than 240 characters) is refused the same way, and so are a protected cell
// on the way ("Protected cell") and too little memory ("Memory full"), but
// before anything changes.
void justify_range(const CellRange& range, int width);

}  // namespace clc
