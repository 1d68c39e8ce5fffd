// @SUM, @AVG, @COUNT, @MIN, @MAX, @VAR and @STD over any mix of values and
// ranges. The arguments are taken from the last to the first, so the first
// special met, which stays the result, is the rightmost one.
#include "formula/eval_handlers.h"
#include "formula/evaluator.h"
#include "formula/list_accumulator.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// A range walks its cells once, columnwise: blanks are skipped, every other
// cell counts with its value (a label's is 0).
void add_range(ListAccumulator& acc, CellRef origin) {
    const PoppedRange popped = pop_range(origin);
    if (popped.status == RangePop::Destroyed) {
        acc.destroyed = true;
        push_err();
        add_to_list(acc);
        return;
    }
    add_range_to_list(acc, popped.range);
}

template <ListKind kind>
void list_function(CodeRun& run) {
    const uint8_t n = take_count(run);
    require_depth(n);
    ListAccumulator acc{kind};
    start_list(acc);
    for (int i = 0; i < n; ++i) {
        swap();
        if (is_range_item(stack_top()))
            add_range(acc, run.origin);
        else
            add_to_list(acc);
    }
    finish_list(acc);
}

}  // namespace

void op_sum(CodeRun& run) { list_function<ListKind::Sum>(run); }
void op_avg(CodeRun& run) { list_function<ListKind::Avg>(run); }
void op_count(CodeRun& run) { list_function<ListKind::Count>(run); }
void op_min(CodeRun& run) { list_function<ListKind::Min>(run); }
void op_max(CodeRun& run) { list_function<ListKind::Max>(run); }
void op_var(CodeRun& run) { list_function<ListKind::Var>(run); }
void op_std(CodeRun& run) { list_function<ListKind::Std>(run); }

}  // namespace clc
