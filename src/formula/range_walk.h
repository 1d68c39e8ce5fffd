// The cells of a range that lie inside the table, columnwise, as slots: the
// range walks of evaluation and of the natural-order sort run for every
// formula on every recalculation, and a slot is all they need.
#pragma once
#include <cstdint>
#include <cstring>

#include "sheet/cell_store.h"

namespace clc {

// The slots of one column of the range, top to bottom: a stride of one
// table row from each to the next.
class SlotColumn {
public:
    SlotColumn(const uint8_t* first, uint32_t rows, uint32_t stride)
        : at_(first), end_(first + rows * stride), stride_(stride) {}

    bool done() const { return at_ == end_; }
    CellSlot slot() const {
        CellSlot slot;
        std::memcpy(&slot, at_, kSlotBytes);
        return slot;
    }
    void advance() { at_ += stride_; }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    uint32_t stride_;
};

// The range is clipped once; then each column is visited as a SlotColumn.
// The visitor must not grow the table.
template <class Visitor>
void for_each_column(const CellRange& range, Visitor&& visit) {
    CellRange in;
    if (!clip_to_table(range, in)) return;
    const uint32_t stride = uint32_t{table_columns()} * kSlotBytes;
    const uint32_t rows = uint32_t{in.last_row} - in.first_row + 1;
    for (uint32_t c = in.first_col; c <= in.last_col; ++c)
        visit(SlotColumn(memory_at(slot_position({uint16_t(c), in.first_row})), rows, stride));
}

template <class Visitor>
void for_each_slot(const CellRange& range, Visitor&& visit) {
    for_each_column(range, [&visit](SlotColumn column) {
        for (; !column.done(); column.advance()) visit(column.slot());
    });
}

}  // namespace clc
