#include "formula/evaluator.h"

#include <array>
#include <atomic>
#include <cstring>
#include <optional>

#include "formula/eval_handlers.h"
#include "sheet/opcodes.h"
#include "sheet/reference_words.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "number/financial.h"
#include "number/math_functions.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"

namespace clc {

EvaluatorHooks g_evaluator_hooks;

namespace {

constexpr int kConst8Bytes = opcode_info(Op::CONST8).operand_bytes;
constexpr int kCellRefBytes = opcode_info(Op::CELLREF).operand_bytes;
constexpr int kRangeRefBytes = opcode_info(Op::RANGEREF).operand_bytes;
constexpr int kConst16Bytes = opcode_info(Op::CONST16).operand_bytes;

int g_nesting = 0;   // criterion formulas being evaluated, one inside another

[[gnu::always_inline]] inline ExtReal value_at(CellRef cell) {
    CellSlot slot;
    return get_slot(cell, slot) ? slot_value(slot) : kZero;
}

// The values of the operand items, from their operand bytes.
[[gnu::always_inline]] inline ExtReal cell_operand(const uint8_t* p, CellRef origin) {
    const uint16_t col_word = code_word(p);
    if (col_word == kDestroyedWord) return kErr;
    return value_at(decode_cell(col_word, code_word(p + 2), origin));
}
[[gnu::always_inline]] inline ExtReal const16_operand(const uint8_t* p) { return from_int(int16_t(code_word(p))); }
[[gnu::always_inline]] inline ExtReal const8_operand(const uint8_t* p) {
    uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return from_stored(bits);
}

void op_const8(CodeRun& run) { push_real(const8_operand(take_operand(run, kConst8Bytes))); }
void op_cellref(CodeRun& run) { push_real(cell_operand(take_operand(run, kCellRefBytes), run.origin)); }
void op_const16(CodeRun& run) { push_real(const16_operand(take_operand(run, kConst16Bytes))); }

void op_rangeref(CodeRun& run) {
    const uint8_t* p = take_operand(run, kRangeRefBytes);
    push_range({code_word(p), code_word(p + 2), code_word(p + 4), code_word(p + 6)});
}

void op_nothing(CodeRun&) {}
void op_unused(CodeRun&) { push_err(); }

// A function of the number core that takes only values.
template <Op op, void (*f)()>
void value_function(CodeRun&) {
    demote_ranges(opcode_info(op).args);
    f();
}

void op_npv(CodeRun& run) { fn_npv(run.origin, cell_value); }
void op_irr(CodeRun& run) { fn_irr(run.origin, cell_value); }

constexpr std::array<OpHandler, kOpcodeCount> kHandlers = [] {
    std::array<OpHandler, kOpcodeCount> h{};
    h.fill(op_unused);
    auto set = [&h](Op op, OpHandler handler) { h[uint8_t(op)] = handler; };
    set(Op::CONST8, op_const8);
    set(Op::CELLREF, op_cellref);
    set(Op::RANGEREF, op_rangeref);
    set(Op::END, op_nothing);
    set(Op::PAREN, op_nothing);
    set(Op::CONST16, op_const16);
    set(Op::NEG, op_neg);
    set(Op::ADD, op_add);
    set(Op::SUB, op_sub);
    set(Op::MUL, op_mul);
    set(Op::DIV, op_div);
    set(Op::POW, op_pow);
    set(Op::EQ, op_eq);
    set(Op::NE, op_ne);
    set(Op::LE, op_le);
    set(Op::GE, op_ge);
    set(Op::LT, op_lt);
    set(Op::GT, op_gt);
    set(Op::AND, op_and);
    set(Op::OR, op_or);
    set(Op::NOT, op_not);
    set(Op::UPLUS, op_nothing);
    set(Op::FN_NA, op_na);
    set(Op::FN_ERR, op_err);
    set(Op::FN_ABS, value_function<Op::FN_ABS, fn_abs>);
    set(Op::FN_INT, value_function<Op::FN_INT, fn_int>);
    set(Op::FN_SQRT, value_function<Op::FN_SQRT, fn_sqrt>);
    set(Op::FN_LOG, value_function<Op::FN_LOG, fn_log>);
    set(Op::FN_LN, value_function<Op::FN_LN, fn_ln>);
    set(Op::FN_PI, value_function<Op::FN_PI, fn_pi>);
    set(Op::FN_SIN, value_function<Op::FN_SIN, fn_sin>);
    set(Op::FN_COS, value_function<Op::FN_COS, fn_cos>);
    set(Op::FN_TAN, value_function<Op::FN_TAN, fn_tan>);
    set(Op::FN_ATAN2, value_function<Op::FN_ATAN2, fn_atan2>);
    set(Op::FN_ATAN, value_function<Op::FN_ATAN, fn_atan>);
    set(Op::FN_ASIN, value_function<Op::FN_ASIN, fn_asin>);
    set(Op::FN_ACOS, value_function<Op::FN_ACOS, fn_acos>);
    set(Op::FN_EXP, value_function<Op::FN_EXP, fn_exp>);
    set(Op::FN_MOD, value_function<Op::FN_MOD, fn_mod>);
    set(Op::FN_CHOOSE, op_choose);
    set(Op::FN_ISNA, op_isna);
    set(Op::FN_ISERR, op_iserr);
    set(Op::FN_FALSE, op_false);
    set(Op::FN_TRUE, op_true);
    set(Op::FN_RAND, value_function<Op::FN_RAND, fn_rand>);
    set(Op::FN_DATE, value_function<Op::FN_DATE, fn_date>);
    set(Op::FN_TODAY, value_function<Op::FN_TODAY, fn_today>);
    set(Op::FN_PMT, value_function<Op::FN_PMT, fn_pmt>);
    set(Op::FN_PV, value_function<Op::FN_PV, fn_pv>);
    set(Op::FN_FV, value_function<Op::FN_FV, fn_fv>);
    set(Op::FN_IF, op_if);
    set(Op::FN_DAY, value_function<Op::FN_DAY, fn_day>);
    set(Op::FN_MONTH, value_function<Op::FN_MONTH, fn_month>);
    set(Op::FN_YEAR, value_function<Op::FN_YEAR, fn_year>);
    set(Op::FN_ROUND, value_function<Op::FN_ROUND, fn_round>);
    set(Op::FN_SUM, op_sum);
    set(Op::FN_AVG, op_avg);
    set(Op::FN_COUNT, op_count);
    set(Op::FN_MIN, op_min);
    set(Op::FN_MAX, op_max);
    set(Op::FN_VLOOKUP, op_vlookup);
    set(Op::FN_NPV, op_npv);
    set(Op::FN_VAR, op_var);
    set(Op::FN_STD, op_std);
    set(Op::FN_IRR, op_irr);
    set(Op::FN_HLOOKUP, op_hlookup);
    set(Op::FN_DSUM, op_dsum);
    set(Op::FN_DAVG, op_davg);
    set(Op::FN_DCOUNT, op_dcount);
    set(Op::FN_DMIN, op_dmin);
    set(Op::FN_DMAX, op_dmax);
    set(Op::FN_DVAR, op_dvar);
    set(Op::FN_DSTD, op_dstd);
    return h;
}();

// Every opcode the table describes has its own handler; only the unused
// ones push ERR.
constexpr bool handlers_match_opcodes() {
    for (int op = 0; op < kOpcodeCount; ++op)
        if ((kOpcodeTable[op].kind == ItemKind::Unused) != (kHandlers[op] == op_unused)) return false;
    return true;
}
static_assert(handlers_match_opcodes());

// The top of the number stack as the run loop holds it in registers:
// while held, the entries below it are on g_number_stack. A held top is
// never a range item, so a range item's tag marks that none is held, and
// the run keeps no flag beside the value.
struct HeldTop {
    ExtReal value{0, 0, kTagRange};
    bool held() const { return !is_range_item(value); }
    void hold(const ExtReal& x) { value = x; }
    void release() { value.tag = kTagRange; }
};

// Puts a held top back on the stack, where handlers and errors expect it.
[[gnu::always_inline]] inline void put_back(HeldTop& top) {
    if (top.held()) push_real(top.value);
    top.release();
}

// Out of line, so that the top stays in registers on the way to the store.
[[gnu::cold, gnu::noinline, noreturn]] void not_a_single_result(HeldTop top) {
    put_back(top);
    computation_error();
}

// The single value a run left above depth entries, taken off the stack;
// any other count is a computation error. Mostly it is the held top alone.
[[gnu::always_inline]] inline ExtReal single_result(HeldTop top, int depth) {
    if (top.held() && stack_depth() == depth) [[likely]]
        return top.value;
    if (stack_depth() + top.held() != depth + 1) not_a_single_result(top);
    return pop_real();   // nothing is held here
}

// The value of an operand item from its operand bytes.
[[gnu::always_inline]] inline ExtReal operand_value(Op item, const uint8_t* p, CellRef origin) {
    switch (item) {
    case Op::CELLREF: return cell_operand(p, origin);
    case Op::CONST16: return const16_operand(p);
    default: return const8_operand(p);
    }
}

// An operand item of the run loop that is not short of the final END: the
// code is illegal. One whose bytes end on that END is still taken, its
// place on the stack checked, before the run is found to pass its end.
[[gnu::cold, gnu::noinline, noreturn]] void operand_at_end(HeldTop top, Op item, const uint8_t* p,
                                                           const CodeRun& code) {
    const bool taken = code.end - p == opcode_info(item).operand_bytes;
    if (taken && stack_depth() + top.held() >= kNumberStackEntries) {
        put_back(top);
        report_error(Err::NumberStackFull);
    }
    put_back(top);
    if (taken) push_real(operand_value(item, p, code.origin));
    illegal_formula(code.home);
}

// The operands and the arithmetic, most of the items of most formulas, run
// in the loop itself on a held top of stack rather than through the table:
// every push would otherwise be a store the next item soon loads back. An
// operand followed by +, - or * is combined with the held top at once, the
// left operand first as on the stack. Before a table handler runs and before
// any error, the held top is put back, so both see the stack exactly as if
// every operand had been pushed. The run ends at END with the top held.
// The loop keeps its position in a register; handlers and errors get the
// run itself, its position brought up to date, so that the run's other
// fields stay in memory rather than taking registers the loop needs.
//
// The code ends with END (checked_run). The operands read here stop short of
// that final END, so the loop's own items cannot pass it and the position
// needs no test before each item; a handler can, and is tested after.
[[gnu::always_inline]] inline HeldTop run(CodeRun& code) {
    const uint8_t* pc = code.pc;
    HeldTop top;
    auto operate = [&](ExtReal (*f)(ExtReal, ExtReal)) __attribute__((always_inline)) {
        if (!top.held()) {
            if (stack_depth() < 2) [[unlikely]]
                report_stack_underflow();
            top.hold(arithmetic_operand(pop_real()));
        } else if (stack_depth() < 1) [[unlikely]] {
            put_back(top);
            report_stack_underflow();
        }
        top.value = f(arithmetic_operand(pop_real()), top.value);
    };
    // The operand counts against the stack's capacity even when an operator
    // takes it at once. True when it was combined with one.
    auto take = [&](const ExtReal& x) __attribute__((always_inline)) {
        if (!top.held()) {
            if (stack_depth() >= kNumberStackEntries) [[unlikely]]
                report_error(Err::NumberStackFull);
            top.hold(x);
            return false;
        }
        if (stack_depth() >= kNumberStackEntries - 1) [[unlikely]] {
            put_back(top);
            report_error(Err::NumberStackFull);
        }
        // Tested one by one, + first as the commonest: the compiler tests a
        // switch of these three with + last.
        const Op next = Op(*pc);
        if (next == Op::ADD) {
            ++pc;
            top.value = real_steps::sum(top.value, x);
            return true;
        }
        if (next == Op::SUB) {
            ++pc;
            top.value = real_steps::difference(top.value, x);
            return true;
        }
        if (next == Op::MUL) {
            ++pc;
            top.value = real_steps::product(top.value, x);
            return true;
        }
        push_real(top.value);
        top.value = x;
        return false;
    };
    auto operand = [&](Op item) __attribute__((always_inline)) {
        const int bytes = opcode_info(item).operand_bytes;
        if (code.end - pc <= bytes) [[unlikely]]
            operand_at_end(top, item, pc, code);
        const uint8_t* p = pc;
        pc += bytes;
        return take(operand_value(item, p, code.origin));
    };
    for (;;) {
        const uint8_t op = *pc++;
        bool operated = true;
        switch (Op(op)) {
        case Op::END: return top;
        case Op::CELLREF: operated = operand(Op::CELLREF); break;
        case Op::CONST16: operated = operand(Op::CONST16); break;
        case Op::CONST8: operated = operand(Op::CONST8); break;
        case Op::ADD: operate(real_steps::sum); break;
        case Op::SUB: operate(real_steps::difference); break;
        case Op::MUL: operate(real_steps::product); break;
        default:
            put_back(top);
            if (!is_valid_opcode(op)) computation_error();
            code.pc = pc;
            kHandlers[op](code);
            pc = code.pc;
            if (pc == code.end) illegal_formula(code.home);
            operated = false;
        }
        // Most formulas end with an operator: END is looked for right after
        // one, saving the dispatch of the commonest last item.
        if (operated && Op(*pc) == Op::END) return top;
    }
}

// Where speed does not matter: one copy of the loop for all of those.
[[gnu::noinline]] HeldTop run_outlined(CodeRun code) { return run(code); }

// Code checked to end with END, as the run loop needs.
[[gnu::always_inline]] inline CodeRun checked_run(const uint8_t* code, uint16_t length, CellRef origin,
                                                  CellRef home) {
    if (length == 0 || code[length - 1] != uint8_t(Op::END)) illegal_formula(home);
    return {code, code + length, origin, home};
}

// The code the record holds; it runs at the record's own cell unless told
// otherwise.
[[gnu::always_inline]] inline CodeRun record_run(Location record, std::optional<CellRef> origin = std::nullopt) {
    const CellRef own = formula_own_cell(record);
    return checked_run(formula_code(record), formula_code_length(record), origin.value_or(own), own);
}

[[gnu::always_inline]] inline void evaluate_record(Location record) {
    CodeRun r = record_run(record);
    reset_number_stack();
    // The set-up's stores all go out before the run reads its first item.
    // Left to interleave them with the run's first loads, the compiler gave a
    // schedule that evaluated a chain 8% slower. The fence is no instruction:
    // it only orders the compiler's code.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    HeldTop top = run(r);
    write_stored(record, to_stored(single_result(top, 0)));
}

}  // namespace

void illegal_formula(CellRef home) {
    g_program.recalc_needed = false;
    if (g_evaluator_hooks.point_at_cell) g_evaluator_hooks.point_at_cell(home);
    report_error(Err::IllegalFormula);
}

void computation_error() {
    g_program.recalc_needed = false;
    report_error(Err::ComputationError);
}

const uint8_t* take_operand(CodeRun& run, int bytes) {
    if (run.end - run.pc < bytes) illegal_formula(run.home);
    const uint8_t* p = run.pc;
    run.pc += bytes;
    return p;
}

void run_code(const uint8_t* code, uint16_t length, CellRef origin) {
    HeldTop top = run_outlined(checked_run(code, length, origin, origin));
    put_back(top);
}

void evaluate_formula_cell(Location record) { evaluate_record(record); }

void evaluate_formulas(Location first) {
    for (Location r = first; !r.is_none(); r = formula_next(r)) evaluate_record(r);
}

ExtReal formula_value_at(Location record, CellRef origin) {
    // A criterion formula can run a database function whose criteria run it
    // again. Sound code holds an entry of the stack for each level and so
    // fills it; damaged code can recurse without, and is stopped the same way.
    struct Nesting {
        Nesting() {
            if (g_nesting == kNumberStackEntries) report_error(Err::NumberStackFull);
            ++g_nesting;
        }
        ~Nesting() { --g_nesting; }
    } nesting;
    CodeRun r = record_run(record, origin);
    const int depth = stack_depth();
    HeldTop top = run_outlined(r);
    return single_result(top, depth);
}

ExtReal cell_real(CellRef cell) { return value_at(cell); }

void cell_value(CellRef cell) { push_real(value_at(cell)); }

}  // namespace clc
