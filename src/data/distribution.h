// /Data Distribution: how many values fall into each interval of a column
// of ascending bin limits. The counts go into the column right of the
// limits, one row further down than the limits for the values above the
// last one.
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

// A value belongs beside the first limit that is not smaller than it;
// blanks and labels count as 0.
void count_distribution(const CellRange& values, const CellRange& bins);

}  // namespace clc
