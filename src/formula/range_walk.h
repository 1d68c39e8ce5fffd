// The cells of a range that lie inside the table, columnwise, as slots: the
// range walks of evaluation and of the natural-order sort run for every
// formula on every recalculation, and a slot is all they need.
#pragma once
#include <cstdint>

#include "sheet/cell_store.h"

namespace clc {

template <class Visitor>
void for_each_slot(const CellRange& range, Visitor&& visit) {
    CellRange in;
    if (!clip_to_table(range, in)) return;
    CellSlot slot;
    for (uint32_t c = in.first_col; c <= in.last_col; ++c)
        for (uint32_t r = in.first_row; r <= in.last_row; ++r) {
            get_slot({uint16_t(c), uint16_t(r)}, slot);
            visit(slot);
        }
}

}  // namespace clc
