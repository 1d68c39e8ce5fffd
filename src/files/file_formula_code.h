// Formula code as it comes from a file: checked before it is stored, and
// its absolute references moved when the cells land elsewhere.
#pragma once
#include <cstdint>
#include <span>

namespace clc {

// Every item is a known opcode with all its operand bytes inside the code,
// and the last byte is the END that finishes it.
bool is_sound_code(std::span<const uint8_t> code);

// Adds the offsets to every absolute column and row word of the cell and
// range references, wrapping at the sheet's edges (256 columns, 2048 rows).
// Relative and destroyed words stay. The code must be sound.
void shift_absolute_references(std::span<uint8_t> code, int column_offset, int row_offset);

}  // namespace clc
