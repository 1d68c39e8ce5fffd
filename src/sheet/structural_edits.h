// The edits that change many cells at once. Copy duplicates cell contents
// byte for byte: relative references are distances, so copied code refers
// to the corresponding cells at its new place. Move, insert and delete
// relocate slots and rewrite every stored reference through the walker, so
// that references keep pointing at the same cells and those to cells that
// are overwritten or deleted become destroyed (ERR).
//
// "Protected cell", "Worksheet full" and "Memory full" stop an edit; what
// each may have changed by then is said below.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"
#include "sheet/formula_record.h"
#include "sheet/worksheet_memory.h"

namespace clc {

// The largest content block, so any one cell can be staged.
inline constexpr uint16_t kCopyStagingBytes = kMaxFormulaBlock;
static_assert(kCopyStagingBytes == 2068);

// Erases every cell of the range inside the table, columnwise; a protected
// cell stops it there.
void erase_range(const CellRange& range);

// Called for each copied formula when recalculation is manual.
using EvaluateCopied = void (*)(Location record);

// Copies the from range to the to range: a single cell to every cell of it,
// a column or row along it, a block once to its top-left. Cells are read as
// they are copied, so an overlapping copy copies cells already overwritten
// again. values_only makes copied formulas numbers. Cells copied before a
// failure stay.
void copy_range(const CellRange& from, const CellRange& to, bool values_only, EvaluateCopied evaluate = nullptr);

// Moves the block so that its top-left is at to; adjust rewrites every
// reference with the move rule. A block too large for the sheet or memory
// changes nothing; a protected cell of the destination stops the move before
// any slot moves. A move onto itself does nothing.
void move_block(const CellRange& from, CellRef to, bool adjust);

// Only the range's columns (rows) count. Insert stops before any change
// when cells would be pushed off the sheet, when memory is short, or with
// protection on; delete stops at its first protected cell. The column-width
// tables of the windows are the screen's to shift.
void insert_columns(const CellRange& range);
void insert_rows(const CellRange& range);
void delete_columns(const CellRange& range);
void delete_rows(const CellRange& range);

}  // namespace clc
