// Copying one cell into another as a value, as the table and extract
// commands write: the formula's result, never the formula.
#pragma once
#include "sheet/cell_ref.h"
#include "sheet/structural_edits.h"

namespace clc {

// The values-only copy of one cell: a formula lands as a Number holding its
// current value, anything else as it is, with its format byte; the
// destination's protection is tested.
inline void copy_as_value(CellRef from, CellRef to) {
    copy_range({from.col, from.row, from.col, from.row}, {to.col, to.row, to.col, to.row}, true);
}

}  // namespace clc
