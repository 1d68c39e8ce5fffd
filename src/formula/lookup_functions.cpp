// @VLOOKUP and @HLOOKUP: the last key of the table's first column (row) not
// greater than x picks the row (column); the walk stops at the first key
// greater than x. No header row is skipped.
#include <cstring>

#include "formula/eval_handlers.h"
#include "formula/evaluator.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"

namespace clc {
namespace {

enum class Axis : uint8_t { Vertical, Horizontal };

// The cell at `along` in the walking direction and `across` in the other.
CellRef table_cell(Axis axis, uint16_t along, uint16_t across) {
    return axis == Axis::Vertical ? CellRef{across, along} : CellRef{along, across};
}

// The keys from the first one on, in the walking direction: a stride
// through the table while they lie inside it, blanks beyond.
class KeyWalk {
public:
    KeyWalk(Axis axis, uint16_t first, uint16_t keys) {
        const CellRef start = table_cell(axis, first, keys);
        if (!is_inside_table(start)) return;
        const bool vertical = axis == Axis::Vertical;
        inside_ = vertical ? table_rows() - start.row : table_columns() - start.col;
        stride_ = vertical ? uint32_t{table_columns()} * kSlotBytes : kSlotBytes;
        slot_ = memory_at(slot_position(start));
    }
    ExtReal next() {
        if (inside_ == 0) return kZero;
        --inside_;
        CellSlot slot;
        std::memcpy(&slot, slot_, kSlotBytes);
        slot_ += stride_;
        return slot_value(slot);
    }

private:
    const uint8_t* slot_ = nullptr;
    uint32_t stride_ = 0;
    uint32_t inside_ = 0;   // keys left inside the table
};

ExtReal look_up(const ExtReal& x, const CellRange& table, uint16_t offset, Axis axis) {
    const bool vertical = axis == Axis::Vertical;
    const uint16_t first = vertical ? table.first_row : table.first_col;
    const uint16_t last = vertical ? table.last_row : table.last_col;
    const uint16_t keys = vertical ? table.first_col : table.first_row;
    const uint16_t width = vertical ? table.last_col - table.first_col : table.last_row - table.first_row;
    if (offset > width) return kErr;
    uint16_t answer = last;
    KeyWalk walk(axis, first, keys);
    for (uint16_t at = first; at <= last; ++at) {
        const int order = compare(x, walk.next());
        if (order == 0) {
            answer = at;
            break;
        }
        if (order < 0) {
            if (at == first) return kErr;
            answer = at - 1;
            break;
        }
    }
    return cell_real(table_cell(axis, answer, uint16_t(keys + offset)));
}

void lookup(CodeRun& run, Axis axis) {
    require_depth(3);
    if (propagate3()) return;
    const ExtReal offset_arg = pop_real();
    const PoppedRange table = pop_range(run.origin);
    if (table.status == RangePop::NotRange) drop();
    const ExtReal x = pop_real();
    // Taken as a long: a 16-bit word would read -65535 as 1.
    const std::optional<int32_t> offset = is_range_item(offset_arg) ? std::nullopt : trunc_to_long(offset_arg);
    if (!offset || *offset < 0 || *offset > UINT16_MAX || table.status != RangePop::Ok || is_range_item(x)) {
        push_err();
        return;
    }
    push_real(look_up(from_stored(to_stored(x)), table.range, uint16_t(*offset), axis));
}

}  // namespace

void op_vlookup(CodeRun& run) { lookup(run, Axis::Vertical); }
void op_hlookup(CodeRun& run) { lookup(run, Axis::Horizontal); }

}  // namespace clc
