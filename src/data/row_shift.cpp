/*
 * Moves a block one row by clearing the row it lands on and then moving slots one at a time,
 * starting with the row next to the cleared one so that no slot is overwritten before it has
 * moved.
 */
#include "data/row_shift.h"

#include "formula/recalculation.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"

namespace clc {
namespace {

CellRef at(uint32_t col, uint32_t row) { return {static_cast<uint16_t>(col), static_cast<uint16_t>(row)}; }

void erase_row(const CellRange& block, uint32_t row) {
    ensure_cell(at(block.last_col, row));
    for (uint32_t c = block.first_col; c <= block.last_col; ++c) erase_cell(at(c, row));
}

void move_slot(CellRef from, CellRef to) {
    CellSlot slot;
    // A cell without a slot moves as a fresh blank.
    if (!get_slot(from, slot)) slot = kFreshSlot;
    put_slot(to, slot);
    put_slot(from, kFreshSlot);
    // The record keeps its own cell's position, which must follow the move.
    if (slot.type() == CellType::Formula) set_formula_own_cell(slot.block(), to);
}

}  // namespace

void shift_rows_up(const CellRange& block) {
    erase_row(block, block.first_row - 1u);
    for (uint32_t r = block.first_row; r <= block.last_row; ++r)
        for (uint32_t c = block.first_col; c <= block.last_col; ++c) move_slot(at(c, r), at(c, r - 1));
    request_recalculation(true);
}

void shift_rows_down(const CellRange& block) {
    erase_row(block, block.last_row + 1u);
    // The test comes before the decrement: rows 4..6 start at 7 and visit 6, 5, 4, and a first row
    // of 0 ends without wrapping.
    for (uint32_t r = block.last_row + 1u; r-- > block.first_row;)
        for (uint32_t c = block.first_col; c <= block.last_col; ++c) move_slot(at(c, r), at(c, r + 1));
    request_recalculation(true);
}

}  // namespace clc
