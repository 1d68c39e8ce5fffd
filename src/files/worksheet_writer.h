// Writing worksheet files: Save writes the whole worksheet, Xtract a range
// of it; either way the file carries every setting, range name and named
// graph, in the worksheet's own coordinates.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

enum class SaveMode : uint8_t { Formulas, Values };

// The cells of range, positions counted from its first cell; Values writes
// each formula as a number cell holding its last value. The caller has
// created the file and finishes it afterwards.
void write_worksheet(const CellRange& range, SaveMode mode);

// What Save writes: A1 to the last column and row of the cell table.
CellRange whole_worksheet();

}  // namespace clc
