// @VLOOKUP and @HLOOKUP: the last key of the table's first column (row) not
// greater than x picks the row (column); the walk stops at the first key
// greater than x. No header row is skipped.
#include "formula/eval_handlers.h"
#include "formula/evaluator.h"
#include "number/number_stack.h"

namespace clc {
namespace {

enum class Axis : uint8_t { Vertical, Horizontal };

// The cell at `along` in the walking direction and `across` in the other.
CellRef table_cell(Axis axis, uint16_t along, uint16_t across) {
    return axis == Axis::Vertical ? CellRef{across, along} : CellRef{along, across};
}

ExtReal look_up(const ExtReal& x, const CellRange& table, uint16_t offset, Axis axis) {
    const bool vertical = axis == Axis::Vertical;
    const uint16_t first = vertical ? table.first_row : table.first_col;
    const uint16_t last = vertical ? table.last_row : table.last_col;
    const uint16_t keys = vertical ? table.first_col : table.first_row;
    const uint16_t width = vertical ? table.last_col - table.first_col : table.last_row - table.first_row;
    if (offset > width) return kErr;
    uint16_t answer = last;
    for (uint16_t at = first; at <= last; ++at) {
        const int order = compare(x, cell_real(table_cell(axis, at, keys)));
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
    const std::optional<int16_t> offset = is_range_item(offset_arg) ? std::nullopt : trunc_to_int(offset_arg);
    if (!offset || table.status != RangePop::Ok || is_range_item(x)) {
        push_err();
        return;
    }
    push_real(look_up(from_stored(to_stored(x)), table.range, uint16_t(*offset), axis));
}

}  // namespace

void op_vlookup(CodeRun& run) { lookup(run, Axis::Vertical); }
void op_hlookup(CodeRun& run) { lookup(run, Axis::Horizontal); }

}  // namespace clc
