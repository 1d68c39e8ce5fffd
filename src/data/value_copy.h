// Copying one cell into another as a value, as the table and extract
// commands write: the formula's result, never the formula.
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

// Labels, integers and numbers as they are, a formula as a Number holding
// its current value, a blank as a blank; the format byte goes with it.
// The destination's protection is tested.
void copy_as_value(CellRef from, CellRef to);

}  // namespace clc
