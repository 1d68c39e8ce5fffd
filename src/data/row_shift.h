// Moving a block of rows of some columns by one row, as Query Delete and
// Justify close and open gaps. The cells the block lands on are erased, the
// row it leaves becomes fresh blanks, and moved formulas learn their new
// row. References held elsewhere are not rewritten yet.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

// The rows block.first_row .. block.last_row of the block's columns, one
// row up (onto first_row - 1, so first_row > 0) or down (onto last_row + 1,
// so last_row < 2047).
void shift_rows_up(const CellRange& block);
void shift_rows_down(const CellRange& block);

}  // namespace clc
