// The number stack: one static stack of 61 ExtReal entries on which formulas
// are evaluated and the @functions, formats and data commands work.
//
// In the binary operations a is the entry below the top and b the top; the
// operation replaces both by its result. Evaluation pushes operands left to
// right, so the right operand is on top. A push beyond the capacity reports
// "Number stack full", which unwinds to the main loop.
//
// A range item (tag 0x02) carries the four words of a range reference in its
// mantissa, most significant first: first column, first row, last column,
// last row, exactly as coded (relative words still relative).
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "frame/error.h"
#include "number/extreal.h"
#include "sheet/cell_ref.h"

namespace clc {

inline constexpr int kNumberStackEntries = 61;

struct NumberStack {
    std::array<ExtReal, kNumberStackEntries> entries{};
    int top = -1;  // index of the top entry; -1 when empty
};

extern NumberStack g_number_stack;

inline void reset_number_stack() { g_number_stack.top = -1; }
inline int stack_depth() { return g_number_stack.top + 1; }

// Operations check that their operands are there: formula code read from a
// file may be malformed, and it must not reach outside the stack. Too few
// entries is treated like a formula that leaves the wrong number of values:
// recalculation is stopped and "Formula computation error" reported.
[[noreturn]] void report_stack_underflow();
inline void require_depth(int n) {
    if (stack_depth() < n) [[unlikely]]
        report_stack_underflow();
}

// depth 0 is the top (b), depth 1 the entry below it (a).
inline ExtReal& stack_entry(int depth) { return g_number_stack.entries[g_number_stack.top - depth]; }
inline ExtReal& stack_top() { return stack_entry(0); }

// The arithmetic reads and writes entries as two whole words. The compiler
// would otherwise write a value it holds in registers field by field, or as
// one vector, and read back only the fields it needs: either way a read that
// follows soon after a write cannot be forwarded from the store and waits
// for it. Volatile keeps every access whole.
typedef volatile uint64_t __attribute__((may_alias)) EntryWord;
static_assert(sizeof(ExtReal) == 2 * sizeof(uint64_t));

// The unused bytes of an entry are always zero; masking them off as they are
// read tells the compiler so, and it stops carrying them through the arithmetic.
inline constexpr uint64_t kEntryHeadBits = 0xFFFFFF;   // exponent and tag
static_assert(offsetof(ExtReal, exponent) == 8 && offsetof(ExtReal, tag) == 10 && offsetof(ExtReal, unused8) == 11);

inline ExtReal get_entry(const ExtReal& entry) {
    const EntryWord* p = reinterpret_cast<const EntryWord*>(&entry);
    return std::bit_cast<ExtReal>(std::array<uint64_t, 2>{p[0], p[1] & kEntryHeadBits});
}

inline void put_entry(ExtReal& entry, const ExtReal& x) {
    const auto words = std::bit_cast<std::array<uint64_t, 2>>(x);
    EntryWord* p = reinterpret_cast<EntryWord*>(&entry);
    p[0] = words[0];
    p[1] = words[1];
}

inline void push_real(const ExtReal& x) {
    NumberStack& s = g_number_stack;
    if (s.top >= kNumberStackEntries - 1) [[unlikely]]
        report_error(Err::NumberStackFull);
    put_entry(s.entries[++s.top], x);
}
inline ExtReal pop_real() {
    require_depth(1);
    return get_entry(g_number_stack.entries[g_number_stack.top--]);
}

// --- Stored form ----------------------------------------------------------------
inline void push_double(double d) { push_real(from_double(d)); }
inline double pop_double() { return to_double(pop_real()); }  // rounds to 53 bits

// 8 bytes little-endian, copied whole.
static_assert(std::endian::native == std::endian::little);
inline void push_stored(const uint8_t* p) {
    uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    push_real(from_stored(bits));
}
inline void pop_stored(uint8_t* p) {
    const uint64_t bits = to_stored(pop_real());
    std::memcpy(p, &bits, sizeof bits);
}

// --- Constants and integers --------------------------------------------------------
inline void push_int(int16_t n) { push_real(from_int(n)); }
inline void push_long(int32_t n) { push_real(from_long(n)); }
inline void push_zero() { push_real(kZero); }
inline void push_one() { push_real(kOne); }
inline void push_half() { push_real(kHalf); }
inline void push_ten() { push_real(kTen); }
inline void push_hundred() { push_real(kHundred); }
inline void push_tenth() { push_real(kTenth); }
inline void push_pi() { push_real(kPi); }
inline void push_huge() { push_real(kHuge); }
inline void push_neg_huge() { push_real(kNegHuge); }
inline void push_err() { push_real(kErr); }
inline void push_na() { push_real(kNa); }

// --- Range items --------------------------------------------------------------------
void push_range(const CellRange& coded);

enum class RangePop : uint8_t { Ok, NotRange, Destroyed };
struct PoppedRange {
    RangePop status = RangePop::NotRange;
    CellRange range;  // resolved and ordered when status is Ok
};
// NotRange leaves the stack alone; Destroyed pops. Relative words are resolved
// against origin, the cell being evaluated.
PoppedRange pop_range(CellRef origin);

// --- Stack shuffling ------------------------------------------------------------------
inline void dup() {
    require_depth(1);
    push_real(stack_top());
}
inline void over() {
    require_depth(2);
    push_real(stack_entry(1));
}
void swap();
void nip();
inline void drop() {
    require_depth(1);
    --g_number_stack.top;
}

// --- Specials ---------------------------------------------------------------------------
inline bool is_special() {
    require_depth(1);
    return is_special(stack_top());
}
// If a or b is special, leave that special (a first) as the single result and
// report true; else leave both.
bool propagate2();
// The same for the top three; the leftmost special wins and is left as a
// plain special (mantissa cleared).
bool propagate3();

// --- Arithmetic (replace the operands by the result) -----------------------------------------
// Inline, and add, sub and mul with the arithmetic itself inline: every
// evaluation step goes through them.
template <ExtReal (*f)(ExtReal, ExtReal)>
inline void apply_binary() {
    require_depth(2);
    ExtReal& a = stack_entry(1);
    put_entry(a, f(get_entry(a), get_entry(stack_entry(0))));
    --g_number_stack.top;
}
inline void add() { apply_binary<real_steps::sum>(); }
inline void sub() { apply_binary<real_steps::difference>(); }
inline void mul() { apply_binary<real_steps::product>(); }
inline void div() { apply_binary<div>(); }
void negate();
void halve();
void absolute();
void normalise();
int compare();   // a against b; pops nothing
int sign();      // of the top
int sign_pop();
void max2();
void min2();

// --- Integer conversions ------------------------------------------------------------------
// trunc_to_*: always pop; empty on failure.
std::optional<int16_t> trunc_to_int();
std::optional<int32_t> trunc_to_long();
// Pops only on success.
std::optional<int16_t> exact_int();

}  // namespace clc
