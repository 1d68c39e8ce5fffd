// Formula code as it comes from a file: its absolute references moved when
// the cells land elsewhere.
#pragma once
#include <cstdint>
#include <span>

namespace clc {

// Adds the offsets to every absolute column and row word of the cell and
// range references, wrapping at the sheet's edges (256 columns, 2048 rows).
// Relative and destroyed words stay. Damaged code is walked only up to its
// END or its first item that is unknown or runs past the code, as the
// evaluator reads it.
void shift_absolute_references(std::span<uint8_t> code, int column_offset, int row_offset);

}  // namespace clc
