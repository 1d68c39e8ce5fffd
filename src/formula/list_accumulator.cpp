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

// A whole number below 2^61 in magnitude, or none. Integer cells add to such
// a total exactly, in the real as in an integer, so a run of them is summed
// as an integer and the total becomes a real again where another value comes.
constexpr int kMaxWholeBits = 61;

bool as_whole(const ExtReal& x, int64_t& whole) {
    if (is_special(x) || is_range_item(x)) return false;
    if (x == kZero) {
        whole = 0;
        return true;
    }
    const int bits = int(x.exponent) - kExponentBias;   // the value is below 2^(bits + 1)
    if (bits < 0 || bits >= kMaxWholeBits) return false;
    const int fraction = 63 - bits;
    if (x.mantissa & ((uint64_t{1} << fraction) - 1)) return false;
    const int64_t magnitude = int64_t(x.mantissa >> fraction);
    whole = is_negative(x) ? -magnitude : magnitude;
    return true;
}

ExtReal from_whole(int64_t whole) {
    const uint64_t magnitude = whole < 0 ? 0 - uint64_t(whole) : uint64_t(whole);
    return real_steps::normalised(magnitude, uint16_t(kExponentBias + 63), whole < 0 ? kTagNegative : kTagPositive);
}

// @SUM and @AVG. A range holds at most 2^19 cells of at most 2^15 each, so
// the integer cannot leave 62 bits. The total is tried as a whole number at
// the start of each run of Integer cells only: a miss costs nothing but the
// fast path.
void sum_range(ListAccumulator& acc, const CellRange& range) {
    ExtReal total = stack_top();
    int64_t whole = 0;
    bool is_whole = false;       // when set, whole is the total and `total` is stale
    bool in_integers = false;    // the cell before was an Integer cell
    for_each_slot(range, [&](const CellSlot& slot) {
        const CellType type = slot.type();
        if (type == CellType::Blank) return;
        ++acc.count;
        if (type == CellType::Integer) {
            if (!in_integers) is_whole = as_whole(total, whole);
            in_integers = true;
            if (is_whole) {
                whole += slot.integer();
                return;
            }
        } else {
            in_integers = false;
            if (is_whole) total = from_whole(whole);
            is_whole = false;
        }
        total = real_steps::sum(total, slot_value(slot));
    });
    if (is_whole) total = from_whole(whole);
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
    case ListKind::Avg: sum_range(acc, range); break;
    case ListKind::Count: combine_range<combine_count>(acc, range); break;
    case ListKind::Min: combine_range<combine_min>(acc, range); break;
    case ListKind::Max: combine_range<combine_max>(acc, range); break;
    case ListKind::Var:
    case ListKind::Std: combine_range<combine_squares>(acc, range); break;
    }
}

void finish_list(ListAccumulator& acc) { rule(acc).finish(acc); }

}  // namespace clc
