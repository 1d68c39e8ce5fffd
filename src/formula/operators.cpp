// The operators: arithmetic, comparisons and logic, in place on the top
// entries. The arithmetic passes specials on itself; comparisons and logic
// apply the binary rule first.
#include "formula/eval_handlers.h"
#include "number/math_functions.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// Powers, which the number core computes on the stack itself.
template <void (*f)()>
void value_operator() {
    demote_ranges(2);
    f();
}

ExtReal truth(bool holds) { return holds ? kOne : kZero; }

// 1 if the relation holds between the two operands, else 0.
template <bool (*holds)(int order)>
void comparison() {
    demote_ranges(2);
    if (propagate2()) return;
    const int order = compare();
    drop();
    stack_top() = truth(holds(order));
}

bool equal(int order) { return order == 0; }
bool not_equal(int order) { return order != 0; }
bool less_or_equal(int order) { return order <= 0; }
bool greater_or_equal(int order) { return order >= 0; }
bool less(int order) { return order < 0; }
bool greater(int order) { return order > 0; }

// A number is true when its magnitude is not zero.
template <bool (*combine)(bool a, bool b)>
void logic() {
    demote_ranges(2);
    if (propagate2()) return;
    const ExtReal b = pop_real();
    ExtReal& a = stack_top();
    a = truth(combine(!is_zero(a), !is_zero(b)));
}

bool both(bool a, bool b) { return a && b; }
bool either(bool a, bool b) { return a || b; }

}  // namespace

void op_neg(CodeRun&) {
    demote_ranges(1);
    negate();
}

void op_add(CodeRun&) { arithmetic<real_steps::sum>(); }
void op_sub(CodeRun&) { arithmetic<real_steps::difference>(); }
void op_mul(CodeRun&) { arithmetic<real_steps::product>(); }
void op_div(CodeRun&) { arithmetic<div>(); }
void op_pow(CodeRun&) { value_operator<fn_power>(); }

void op_eq(CodeRun&) { comparison<equal>(); }
void op_ne(CodeRun&) { comparison<not_equal>(); }
void op_le(CodeRun&) { comparison<less_or_equal>(); }
void op_ge(CodeRun&) { comparison<greater_or_equal>(); }
void op_lt(CodeRun&) { comparison<less>(); }
void op_gt(CodeRun&) { comparison<greater>(); }

void op_and(CodeRun&) { logic<both>(); }
void op_or(CodeRun&) { logic<either>(); }

void op_not(CodeRun&) {
    demote_ranges(1);
    require_depth(1);
    ExtReal& x = stack_top();
    if (!is_special(x)) x = truth(is_zero(x));
}

}  // namespace clc
