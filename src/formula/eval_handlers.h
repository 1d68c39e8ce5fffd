// What the evaluator's handlers share: the run they read operands from and
// the handlers that live outside the dispatch loop's file.
#pragma once
#include <algorithm>
#include <cstdint>

#include "number/number_stack.h"
#include "sheet/cell_ref.h"

namespace clc {

// One run of code. Handlers take their operand bytes from pc; end bounds
// them. A criterion formula runs as a run of its own, so the run it
// interrupts keeps its position and origin.
struct CodeRun {
    const uint8_t* pc;
    const uint8_t* end;
    CellRef origin;   // relative references count from here
    CellRef home;     // the formula's own cell, shown when its code is illegal
};

using OpHandler = void (*)(CodeRun& run);

// Code that cannot be run as written; both clear recalc_needed.
[[noreturn]] void illegal_formula(CellRef home);
[[noreturn]] void computation_error();

// The next `bytes` operand bytes; "Illegal formula" when the code ends first.
const uint8_t* take_operand(CodeRun& run, int bytes);
inline uint8_t take_count(CodeRun& run) { return *take_operand(run, 1); }

// Range items among the top n entries become ERR: only the handlers that
// take ranges may see them, and damaged code can put one anywhere.
inline void demote_ranges(int n) {
    for (int depth = std::min(n, stack_depth()) - 1; depth >= 0; --depth)
        if (is_range_item(stack_entry(depth))) [[unlikely]]
            stack_entry(depth) = kErr;
}

// A range item where the arithmetic wants a number is ERR.
inline ExtReal arithmetic_operand(const ExtReal& x) { return is_range_item(x) ? kErr : x; }

// The arithmetic operators, in place on the top two entries. The run loop
// does +, - and * itself, on the top it holds in registers.
template <ExtReal (*f)(ExtReal, ExtReal)>
[[gnu::always_inline]] inline void arithmetic() {
    require_depth(2);
    ExtReal& a = stack_entry(1);
    put_entry(a, f(arithmetic_operand(get_entry(a)), arithmetic_operand(get_entry(stack_top()))));
    --g_number_stack.top;
}

// operators.cpp
void op_neg(CodeRun& run);
void op_add(CodeRun& run);
void op_sub(CodeRun& run);
void op_mul(CodeRun& run);
void op_div(CodeRun& run);
void op_pow(CodeRun& run);
void op_eq(CodeRun& run);
void op_ne(CodeRun& run);
void op_le(CodeRun& run);
void op_ge(CodeRun& run);
void op_lt(CodeRun& run);
void op_gt(CodeRun& run);
void op_and(CodeRun& run);
void op_or(CodeRun& run);
void op_not(CodeRun& run);

// simple_functions.cpp
void op_na(CodeRun& run);
void op_err(CodeRun& run);
void op_true(CodeRun& run);
void op_false(CodeRun& run);
void op_isna(CodeRun& run);
void op_iserr(CodeRun& run);
void op_if(CodeRun& run);
void op_choose(CodeRun& run);

// list_functions.cpp
void op_sum(CodeRun& run);
void op_avg(CodeRun& run);
void op_count(CodeRun& run);
void op_min(CodeRun& run);
void op_max(CodeRun& run);
void op_var(CodeRun& run);
void op_std(CodeRun& run);

// lookup_functions.cpp
void op_vlookup(CodeRun& run);
void op_hlookup(CodeRun& run);

// database_functions.cpp
void op_dsum(CodeRun& run);
void op_davg(CodeRun& run);
void op_dcount(CodeRun& run);
void op_dmin(CodeRun& run);
void op_dmax(CodeRun& run);
void op_dvar(CodeRun& run);
void op_dstd(CodeRun& run);

}  // namespace clc
