// @DSUM to @DSTD (input range, offset, criterion range): the list function of
// the same name over one field of the records that the criteria select.
#include "formula/criteria.h"
#include "formula/eval_handlers.h"
#include "formula/evaluator.h"
#include "formula/list_accumulator.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"

namespace clc {
namespace {

struct DatabaseArguments {
    CellRange input;
    CellRange criterion;
    uint16_t field_col;
};

// Pops the three arguments; empty when any is of the wrong kind, destroyed
// or out of range.
std::optional<DatabaseArguments> pop_arguments(CellRef origin) {
    require_depth(3);
    const PoppedRange criterion = pop_range(origin);
    if (criterion.status == RangePop::NotRange) drop();
    const ExtReal offset_arg = pop_real();
    const PoppedRange input = pop_range(origin);
    if (input.status == RangePop::NotRange) drop();
    if (criterion.status != RangePop::Ok || input.status != RangePop::Ok || is_range_item(offset_arg)) return {};
    // Taken as a long: a 16-bit word would read -65535 as 1.
    const std::optional<int32_t> offset = trunc_to_long(offset_arg);
    if (!offset || *offset < 0 || *offset > input.range.last_col - input.range.first_col) return {};
    return DatabaseArguments{input.range, criterion.range, uint16_t(input.range.first_col + *offset)};
}

// The accumulator stays on the stack while the matcher runs criterion
// formulas above it, so a criterion that uses a database function again
// ends in "Number stack full" rather than running forever.
template <ListKind kind>
void database_function(CodeRun& run) {
    const std::optional<DatabaseArguments> args = pop_arguments(run.origin);
    const std::optional<Criteria> criteria = args ? prepare_criteria(args->input, args->criterion) : std::nullopt;
    if (!criteria) {
        push_err();
        return;
    }
    ListAccumulator acc{kind};
    start_list(acc);
    for (uint16_t row = args->input.first_row; (row = next_match(*criteria, row)) != kNoMatch;) {
        CellSlot field;
        if (!get_slot({args->field_col, row}, field) || field.type() == CellType::Blank) continue;
        push_real(slot_value(field));
        add_to_list(acc);
    }
    finish_list(acc);
}

}  // namespace

void op_dsum(CodeRun& run) { database_function<ListKind::Sum>(run); }
void op_davg(CodeRun& run) { database_function<ListKind::Avg>(run); }
void op_dcount(CodeRun& run) { database_function<ListKind::Count>(run); }
void op_dmin(CodeRun& run) { database_function<ListKind::Min>(run); }
void op_dmax(CodeRun& run) { database_function<ListKind::Max>(run); }
void op_dvar(CodeRun& run) { database_function<ListKind::Var>(run); }
void op_dstd(CodeRun& run) { database_function<ListKind::Std>(run); }

}  // namespace clc
