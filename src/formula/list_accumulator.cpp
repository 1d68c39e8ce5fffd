#include "formula/list_accumulator.h"

#include "number/math_functions.h"
#include "number/number_stack.h"

namespace clc {
namespace {

struct ListRule {
    void (*start)();
    void (*step)(ListAccumulator& acc);
    void (*finish)(ListAccumulator& acc);
};

void step_sum(ListAccumulator&) { add(); }
void step_drop(ListAccumulator&) { drop(); }
void step_min(ListAccumulator&) { min2(); }
void step_max(ListAccumulator&) { max2(); }

void step_squares(ListAccumulator& acc) {
    const ExtReal& x = stack_top();
    acc.sum_of_squares = to_stored(add(from_stored(acc.sum_of_squares), mul(x, x)));
    add();
}

void finish_sum(ListAccumulator&) {}

// Division by a count of 0 gives ERR.
void finish_average(ListAccumulator& acc) {
    push_long(int32_t(acc.count));
    div();
}

void finish_count(ListAccumulator& acc) {
    drop();
    if (acc.destroyed)
        push_err();
    else
        push_long(int32_t(acc.count));
}

// The start of @MIN and @MAX is no answer for an empty list.
void finish_extreme(ListAccumulator& acc) {
    if (acc.count != 0) return;
    drop();
    push_err();
}

// (sum of squares / n) - (sum / n)^2
void finish_variance(ListAccumulator& acc) {
    const ExtReal n = from_long(int32_t(acc.count));
    const ExtReal mean = div(pop_real(), n);
    push_real(sub(div(from_stored(acc.sum_of_squares), n), mul(mean, mean)));
}

void finish_deviation(ListAccumulator& acc) {
    finish_variance(acc);
    fn_sqrt();
}

// Indexed by ListKind.
constexpr ListRule kListRules[] = {
    {push_zero, step_sum, finish_sum},           {push_zero, step_sum, finish_average},
    {push_zero, step_drop, finish_count},        {push_huge, step_min, finish_extreme},
    {push_neg_huge, step_max, finish_extreme},   {push_zero, step_squares, finish_variance},
    {push_zero, step_squares, finish_deviation},
};

const ListRule& rule(const ListAccumulator& acc) { return kListRules[uint8_t(acc.kind)]; }

}  // namespace

void start_list(ListAccumulator& acc) { rule(acc).start(); }

void add_to_list(ListAccumulator& acc) {
    ++acc.count;
    rule(acc).step(acc);
}

void finish_list(ListAccumulator& acc) { rule(acc).finish(acc); }

}  // namespace clc
