// The column and row words of CELLREF and RANGEREF items (and of stored
// ranges that follow the sheet):
//   absolute   bit 15 clear: the column or row itself
//   relative   bit 15 set: the distance from the formula's own cell; bits above
//              the sheet's size are ignored, so distances wrap at the edges
//   destroyed  column word 0xFFFF (a CELLREF has both words 0xFFFF)
// Relative references are distances so that code copied unchanged to another
// cell refers to the corresponding cells there.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

inline constexpr uint16_t kRelativeBit = 0x8000;
inline constexpr uint16_t kDestroyedWord = kUnsetColumn;
inline constexpr uint16_t kTypedDistanceMask = 0x3FFF;   // typed addresses keep 14 bits of distance
inline constexpr uint16_t kColumnMask = kColumns - 1;
inline constexpr uint16_t kRowMask = kRows - 1;

constexpr bool is_relative(uint16_t word) { return (word & kRelativeBit) != 0; }

// The form the compiler and the structural edits write.
constexpr uint16_t typed_relative_word(int target, int own) {
    return uint16_t(((target - own) & kTypedDistanceMask) | kRelativeBit);
}
// The form a range name used without "$" gives; it decodes the same way.
constexpr uint16_t name_column_word(int target, int own) {
    return uint16_t(((target - own) & kColumnMask) | kRelativeBit);
}
constexpr uint16_t name_row_word(int target, int own) {
    return uint16_t(((target - own) & kRowMask) | kRelativeBit);
}

// Absolute words are masked too: on a sound sheet that changes nothing, and
// damaged code cannot name a cell off the sheet.
constexpr uint16_t decode_column(uint16_t word, uint16_t own) {
    return uint16_t((is_relative(word) ? word + own : word) & kColumnMask);
}
constexpr uint16_t decode_row(uint16_t word, uint16_t own) {
    return uint16_t((is_relative(word) ? word + own : word) & kRowMask);
}
constexpr CellRef decode_cell(uint16_t col_word, uint16_t row_word, CellRef own) {
    return {decode_column(col_word, own.col), decode_row(row_word, own.row)};
}

static_assert(typed_relative_word(0, 2) == 0xBFFE);
static_assert(decode_column(typed_relative_word(255, 0), 0) == 255);
static_assert(decode_column(typed_relative_word(255, 0), 1) == 0);

}  // namespace clc
