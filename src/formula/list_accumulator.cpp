#include "formula/list_accumulator.h"

#include "formula/evaluator.h"
#include "formula/range_walk.h"
#include "number/math_functions.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// The accumulator and a value make the new accumulator.
using Combine = ExtReal (*)(ListAccumulator& acc, ExtReal total, ExtReal x);

struct ListRule {
    void (*start)();
    Combine combine;
    void (*finish)(ListAccumulator& acc);
};

[[gnu::always_inline]] inline ExtReal combine_sum(ListAccumulator&, ExtReal total, ExtReal x) { return real_steps::sum(total, x); }
[[gnu::always_inline]] inline ExtReal combine_count(ListAccumulator&, ExtReal total, ExtReal) { return total; }
ExtReal combine_min(ListAccumulator&, ExtReal total, ExtReal x) { return min2(total, x); }
ExtReal combine_max(ListAccumulator&, ExtReal total, ExtReal x) { return max2(total, x); }

ExtReal combine_squares(ListAccumulator& acc, ExtReal total, ExtReal x) {
    acc.sum_of_squares = to_stored(add(from_stored(acc.sum_of_squares), mul(x, x)));
    return real_steps::sum(total, x);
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
    {push_zero, combine_sum, finish_sum},           {push_zero, combine_sum, finish_average},
    {push_zero, combine_count, finish_count},       {push_huge, combine_min, finish_extreme},
    {push_neg_huge, combine_max, finish_extreme},   {push_zero, combine_squares, finish_variance},
    {push_zero, combine_squares, finish_deviation},
};

const ListRule& rule(const ListAccumulator& acc) { return kListRules[uint8_t(acc.kind)]; }

// A range of cells is combined with the accumulator held in registers: every
// cell of every range of a list function passes through here.
template <Combine combine>
void combine_range(ListAccumulator& acc, const CellRange& range) {
    ExtReal total = stack_top();
    for_each_slot(range, [&acc, &total](const CellSlot& slot) {
        if (slot.type() == CellType::Blank) return;
        ++acc.count;
        total = combine(acc, total, slot_value(slot));
    });
    put_entry(stack_top(), total);
}

}  // namespace

void start_list(ListAccumulator& acc) { rule(acc).start(); }

void add_to_list(ListAccumulator& acc) {
    require_depth(2);
    ++acc.count;
    const ExtReal x = pop_real();
    put_entry(stack_top(), rule(acc).combine(acc, stack_top(), x));
}

void add_range_to_list(ListAccumulator& acc, const CellRange& range) {
    require_depth(1);
    switch (acc.kind) {
    case ListKind::Sum:
    case ListKind::Avg: combine_range<combine_sum>(acc, range); break;
    case ListKind::Count: combine_range<combine_count>(acc, range); break;
    case ListKind::Min: combine_range<combine_min>(acc, range); break;
    case ListKind::Max: combine_range<combine_max>(acc, range); break;
    case ListKind::Var:
    case ListKind::Std: combine_range<combine_squares>(acc, range); break;
    }
}

void finish_list(ListAccumulator& acc) { rule(acc).finish(acc); }

}  // namespace clc
