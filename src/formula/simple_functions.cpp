// The special values, the tests for them, @IF and @CHOOSE. All arguments
// have been evaluated before any of these runs.
#include "formula/eval_handlers.h"
#include "number/number_stack.h"

namespace clc {

void op_na(CodeRun&) { push_na(); }
void op_err(CodeRun&) { push_err(); }
void op_true(CodeRun&) { push_one(); }
void op_false(CodeRun&) { push_zero(); }

// The tests give 1 or 0 and do not pass the special on.
void op_isna(CodeRun&) { push_real(is_na(pop_real()) ? kOne : kZero); }
void op_iserr(CodeRun&) { push_real(is_err(pop_real()) ? kOne : kZero); }

// Both branches are rounded to stored precision, the one chosen or not.
void op_if(CodeRun&) {
    demote_ranges(3);
    require_depth(3);
    const double otherwise = pop_double();
    const double then = pop_double();
    if (is_special()) return;
    push_double(sign_pop() != 0 ? then : otherwise);
}

// The count byte covers the index and the choices; choice 0 lies just above
// the index.
void op_choose(CodeRun& run) {
    const uint8_t n = take_count(run);
    if (n == 0) {
        push_err();
        return;
    }
    demote_ranges(n);
    require_depth(n);
    const int index_depth = n - 1;
    ExtReal result = stack_entry(index_depth);
    if (!is_special(result)) {
        // Taken as a long: a 16-bit word would read -65535 as 1.
        const std::optional<int32_t> index = trunc_to_long(result);
        result = index && *index >= 0 && *index < index_depth ? stack_entry(index_depth - 1 - *index) : kErr;
    }
    for (int i = 0; i < n; ++i) drop();
    push_real(result);
}

}  // namespace clc
