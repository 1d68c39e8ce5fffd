// Giving a range name a new range. Formulas hold coordinates, not names, so
// every stored reference to exactly the old range moves to the new one:
// that keeps formulas written with the name in step, and also those typed
// with the addresses and other names of the same range.
#pragma once
#include "sheet/cell_ref.h"
#include "sheet/reference_walker.h"
#include "sheet/worksheet_memory.h"

namespace clc {

// The rule for the walker: a range (first and last corner as stored, not
// reordered) equal to `old_range` becomes `new_range`; a single-cell
// reference to it does too when both ranges are single cells. Each word
// keeps its kind, absolute or relative.
ReferenceRule rename_rule(const CellRange& old_range, const CellRange& new_range);

// Stores the new range in the name's entry; when the old one is defined,
// through the rule over every stored reference, the entry's own included.
void redefine_range_name(Location entry, const CellRange& new_range);

}  // namespace clc
