// /Data Fill: an arithmetic sequence down the columns of a range.
#pragma once
#include "sheet/cell_ref.h"
#include "sheet/worksheet_settings.h"

namespace clc {

// Erases the range's cells (formats kept) and writes start + k * step into
// them column by column, each value computed from k afresh, until the
// value reaches or passes stop in the step's direction; that value is
// written too.
void fill_range(const CellRange& range, const FillValues& values);

}  // namespace clc
