// The cells of a range that lie inside the table, columnwise, as slots: the
// range walks of evaluation and of the natural-order sort run for every
// formula on every recalculation, and a slot is all they need.
#pragma once
#include <cstdint>
#include <cstring>

#include "sheet/cell_store.h"

namespace clc {

// The range is clipped once; then each column is a stride of one table row
// down the slots. The visitor must not grow the table.
template <class Visitor>
void for_each_slot(const CellRange& range, Visitor&& visit) {
    CellRange in;
    if (!clip_to_table(range, in)) return;
    const uint32_t stride = uint32_t{table_columns()} * kSlotBytes;
    const uint32_t rows = uint32_t{in.last_row} - in.first_row + 1;
    for (uint32_t c = in.first_col; c <= in.last_col; ++c) {
        const uint8_t* p = memory_at(slot_position({uint16_t(c), in.first_row}));
        for (uint32_t r = 0; r < rows; ++r, p += stride) {
            CellSlot slot;
            std::memcpy(&slot, p, kSlotBytes);
            visit(slot);
        }
    }
}

}  // namespace clc
