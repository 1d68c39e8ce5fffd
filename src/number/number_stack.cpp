/*
 * Holds the stack side of the internal real: ranges as stack items, reordering, the passing on of
 * special values, and argument-free overloads that apply the value function of the same name to
 * the top entries. Entry 0 is the top, and entries are dropped by popping or by lowering the top
 * index. Operations that touch entries in place check the depth first.
 */
#include "number/number_stack.h"

#include <utility>

#include "frame/program_state.h"
#include "sheet/reference_words.h"

namespace clc {

NumberStack g_number_stack;

namespace {

template <ExtReal (*f)(ExtReal)>
void unary() {
    require_depth(1);
    ExtReal& x = stack_top();
    x = f(x);
}


}  // namespace

void report_stack_underflow() {
    g_program.recalc_needed = false;
    report_error(Err::ComputationError);
}

// Packs the four coded words into the mantissa, first column highest, in the order pop_range reads
// them. They stay coded, and the origin comes in only when popping.
void push_range(const CellRange& coded) {
    uint64_t words = (uint64_t(coded.first_col) << 48) | (uint64_t(coded.first_row) << 32) |
                     (uint64_t(coded.last_col) << 16) | coded.last_row;
    push_real(ExtReal{words, 0, kTagRange});
}

PoppedRange pop_range(CellRef origin) {
    // Anything but a range stays on the stack for the caller to deal with.
    if (stack_depth() < 1 || !is_range_item(stack_top())) return {};
    ExtReal item = pop_real();
    uint16_t first_col = mantissa_word(item, 0), first_row = mantissa_word(item, 1);
    uint16_t last_col = mantissa_word(item, 2), last_row = mantissa_word(item, 3);
    // The unset mark is a coded value, so it must be tested before decoding. The item is already
    // gone from the stack here.
    if (first_col == kUnsetColumn || last_col == kUnsetColumn) return {RangePop::Destroyed, {}};
    first_col = decode_column(first_col, origin.col);
    last_col = decode_column(last_col, origin.col);
    first_row = decode_row(first_row, origin.row);
    last_row = decode_row(last_row, origin.row);
    // Decoding against the origin can put the corners in reverse order, so each axis is ordered on
    // its own.
    if (first_col > last_col) std::swap(first_col, last_col);
    if (first_row > last_row) std::swap(first_row, last_row);
    return {RangePop::Ok, CellRange{first_col, first_row, last_col, last_row}};
}

void swap() {
    require_depth(2);
    std::swap(stack_entry(0), stack_entry(1));
}

void nip() {
    require_depth(2);
    stack_entry(1) = stack_entry(0);
    --g_number_stack.top;
}

// True means that the two operands have been replaced by one special, the left one's first, and
// the operation is to be skipped. On false the stack is unchanged.
bool propagate2() {
    require_depth(2);
    ExtReal& a = stack_entry(1);
    const ExtReal& b = stack_entry(0);
    if (!is_special(a) && !is_special(b)) return false;
    a = is_special(a) ? a : b;
    a.mantissa = 0;
    --g_number_stack.top;
    return true;
}

bool propagate3() {
    require_depth(3);
    // Searches from the deepest entry, so the leftmost special wins: NA, 1, ERR collapse into NA.
    for (int depth = 2; depth >= 0; --depth) {
        ExtReal x = stack_entry(depth);
        if (is_special(x)) {
            g_number_stack.top -= 2;
            stack_top() = is_na(x) ? kNa : kErr;
            return true;
        }
    }
    return false;
}

void negate() { unary<negate>(); }
void absolute() { unary<absolute>(); }
void halve() { unary<halve>(); }
void max2() { apply_binary<max2>(); }
void min2() { apply_binary<min2>(); }

void normalise() {
    require_depth(1);
    ExtReal& x = stack_top();
    // The mantissa of a range holds four words, which shifting would scramble.
    if (!is_special(x) && !is_range_item(x)) normalise(x);
}

// Leaves both operands on the stack.
int compare() {
    require_depth(2);
    return compare(stack_entry(1), stack_entry(0));
}

int sign() {
    require_depth(1);
    return sign(stack_top());
}

int sign_pop() { return sign(pop_real()); }

std::optional<int16_t> trunc_to_int() { return trunc_to_int(pop_real()); }
std::optional<int32_t> trunc_to_long() { return trunc_to_long(pop_real()); }

// Pops only on success, so a value that is not a small integer remains for another path.
std::optional<int16_t> exact_int() {
    require_depth(1);
    std::optional<int16_t> n = exact_int(stack_top());
    if (n) --g_number_stack.top;
    return n;
}

}  // namespace clc
