#include "formula/list_accumulator.h"

#include <algorithm>
#include <bit>

#include "formula/evaluator.h"
#include "formula/range_walk.h"
#include "number/math_functions.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// The accumulator and a value make the new accumulator; the count already
// includes the value.
using Combine = ExtReal (*)(ListAccumulator& acc, ExtReal total, ExtReal x);

struct ListRule {
    void (*start)();
    Combine combine;
    void (*finish)(ListAccumulator& acc);
};

[[gnu::always_inline]] inline ExtReal combine_sum(ListAccumulator&, ExtReal total, ExtReal x) { return real_steps::sum(total, x); }
[[gnu::always_inline]] inline ExtReal combine_count(ListAccumulator&, ExtReal total, ExtReal) { return total; }
// The start of @MIN and @MAX, about 8.988e307, lies below the largest
// magnitudes: the first value takes its place, so that larger ones are not
// lost to it. For every other value that is what min2 and max2 give anyway.
ExtReal combine_min(ListAccumulator& acc, ExtReal total, ExtReal x) { return acc.count == 1 ? x : min2(total, x); }
ExtReal combine_max(ListAccumulator& acc, ExtReal total, ExtReal x) { return acc.count == 1 ? x : max2(total, x); }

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

// The total as a whole number of units of 2^-shift, no unit above one, its
// magnitude and the tag apart. While every partial sum keeps the total's
// sign and stays below 2^64 units, each truncating add of the real is exact
// and the real is the integer sum: both operands are whole numbers of units
// (an Integer cell is whole, of at most 2^15), and the one with the larger
// exponent, below 2^64 units, has a last mantissa bit of at most one unit,
// so the alignment and a carry drop only zero bits. A sum that would leave
// that range is the real's to take.
struct FixedTotal {
    // The units less 2^63, so that leaving 0..2^64-1 units is a signed overflow.
    int64_t biased_units;
    int64_t unit;        // an Integer cell's 1 in units, negative for a negative total
    uint16_t exponent;   // of the real whose mantissa is the units
    uint8_t tag;

    bool add(int16_t n) {
        int64_t sum;
        if (__builtin_add_overflow(biased_units, int64_t{n} * unit, &sum)) return false;
        biased_units = sum;
        return true;
    }
    ExtReal value() const { return real_steps::normalised(uint64_t(biased_units) ^ kLeadingBit, exponent, tag); }
};

// Units finer than 2^-47 would let an Integer cell's units leave 63 bits.
constexpr int kMaxFixedShift = 47;

// The coarsest units that hold the total exactly, none above one; or no
// such units within the limits.
bool as_fixed(const ExtReal& total, FixedTotal& fixed) {
    if (is_special(total) || is_range_item(total)) return false;
    uint64_t units = 0;
    int shift = 0;
    if (total.mantissa != 0) {
        const int bit0 = int(total.exponent) - kExponentBias - 63;  // the mantissa's bit 0 is 2^bit0
        shift = std::max(0, -(bit0 + std::countr_zero(total.mantissa)));
        const int below_unit = -(bit0 + shift);   // low mantissa bits, all zero
        if (shift > kMaxFixedShift || below_unit < 0) return false;
        units = total.mantissa >> below_unit;
    }
    const int64_t unit = int64_t{1} << shift;
    fixed = {int64_t(units ^ kLeadingBit), is_negative(total) ? -unit : unit, uint16_t(kExponentBias + 63 - shift),
             total.tag};
    return true;
}

// A run sums cells of one column fast while it can, skipping blanks, and
// stops at the first cell it does not take: it takes its first cell or none.
// Each returns the cells it took.

uint32_t sum_integer_run(ExtReal& total, SlotColumn& cells) {
    FixedTotal fixed;
    if (!as_fixed(total, fixed)) return 0;
    uint32_t taken = 0;
    for (; !cells.done(); cells.advance()) {
        const CellSlot slot = cells.slot();
        if (slot.type() == CellType::Blank) continue;
        if (slot.type() != CellType::Integer || !fixed.add(slot.integer())) break;
        ++taken;
    }
    if (taken != 0) total = fixed.value();
    return taken;
}

constexpr bool holds_stored(CellType type) { return type == CellType::Number || type == CellType::Formula; }

// Number and Formula cells while the total's mantissa keeps its top bit:
// an ordinary value with a lower exponent loses its low bits in the
// alignment and is added or taken off, and that is the whole of the real's
// step unless it carries out or leaves the top bit clear.
uint32_t sum_stored_run(ExtReal& total, SlotColumn& cells) {
    // A zero total, or one below 2^-959, is the real's: then no stored zero
    // can fall within the shifts taken here, no more than ERR or NA can.
    if (is_special(total) || is_range_item(total) || total.exponent < 64) return 0;
    uint64_t mantissa = total.mantissa;
    const unsigned exponent = total.exponent;
    const uint64_t sign = is_negative(total) ? kLeadingBit : 0;
    uint32_t taken = 0;
    for (; !cells.done(); cells.advance()) {
        const CellSlot slot = cells.slot();
        if (slot.type() == CellType::Blank) continue;
        if (!holds_stored(slot.type())) break;
        const uint64_t bits = read_stored(slot.block());   // a formula record's value is its first field
        const unsigned field = unsigned(bits >> 52) & 0x7FF;
        const unsigned shift = exponent - field;   // wraps for a field above the exponent
        if (shift - 1 >= 63) break;                // not below the total, ERR, NA or a zero
        const uint64_t aligned = ((bits << 11) | kLeadingBit) >> shift;
        const uint64_t next = (bits ^ sign) & kLeadingBit ? mantissa - aligned : mantissa + aligned;
        if (!(next & kLeadingBit)) break;
        mantissa = next;
        ++taken;
    }
    if (taken != 0) total = real_steps::make_real(mantissa, uint16_t(exponent), total.tag);
    return taken;
}

// @SUM and @AVG: the runs where they start, the real's own step where none
// takes the cell.
void sum_range(ListAccumulator& acc, const CellRange& range) {
    ExtReal total = stack_top();
    uint32_t count = 0;
    for_each_column(range, [&](SlotColumn cells) {
        while (!cells.done()) {
            const CellSlot slot = cells.slot();
            const uint32_t taken = slot.type() == CellType::Integer ? sum_integer_run(total, cells)
                                   : holds_stored(slot.type())     ? sum_stored_run(total, cells)
                                                                   : 0;
            if (taken != 0) {
                count += taken;
                continue;
            }
            if (slot.type() != CellType::Blank) {
                ++count;
                total = real_steps::sum(total, slot_value(slot));
            }
            cells.advance();
        }
    });
    acc.count += count;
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
