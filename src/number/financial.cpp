#include "number/financial.h"

#include "number/math_functions.h"
#include "number/number_stack.h"

namespace clc {
namespace {

constexpr int kIrrIterations = 20;
constexpr ExtReal kIrrTolerance = from_double(0.0000001);

TodayClock g_today_clock = nullptr;

// Values kept between steps are held at stored precision.
ExtReal stored(const ExtReal& x) { return from_stored(to_stored(x)); }

// (1 + rate) ^ exponent, with the power operator's rules.
ExtReal growth(const ExtReal& rate, const ExtReal& exponent) { return math_power(add(kOne, rate), exponent); }

ExtReal pmt(const ExtReal& principal, const ExtReal& rate, const ExtReal& term) {
    if (is_zero(rate)) return div(principal, term);
    return div(mul(principal, rate), sub(kOne, growth(rate, negate(term))));
}

ExtReal pv(const ExtReal& payment, const ExtReal& rate, const ExtReal& term) {
    return div(mul(payment, sub(kOne, growth(rate, negate(term)))), rate);
}

ExtReal fv(const ExtReal& payment, const ExtReal& rate, const ExtReal& term) {
    return div(mul(payment, sub(growth(rate, term), kOne)), rate);
}

// @PMT, @PV and @FV: three numbers, the leftmost special first.
void apply_to_three(ExtReal (*f)(const ExtReal&, const ExtReal&, const ExtReal&)) {
    if (propagate3()) return;
    const ExtReal c = pop_real();
    const ExtReal b = pop_real();
    const ExtReal a = pop_real();
    push_real(f(a, b, c));
}

// Pops the range argument on top and the number below it. Empty (and the
// stack cleaned) when the top is not a usable range or the number is one.
std::optional<CellRange> pop_range_and_number(CellRef origin, ExtReal& number) {
    const PoppedRange popped = pop_range(origin);
    if (popped.status == RangePop::NotRange) drop();
    number = pop_real();
    if (popped.status != RangePop::Ok || is_range_item(number)) return std::nullopt;
    return popped.range;
}

ExtReal read_cell(PushCellValue cell_value, int col, int row) {
    cell_value(CellRef{uint16_t(col), uint16_t(row)});
    return pop_real();
}

ExtReal npv(const ExtReal& rate, const CellRange& r, PushCellValue cell_value) {
    const ExtReal v = stored(div(kOne, add(kOne, rate)));
    ExtReal factor = v;
    ExtReal sum = kZero;
    // The first cell is discounted by one period.
    auto step = [&](int col, int row) {
        sum = add(sum, mul(read_cell(cell_value, col, row), factor));
        factor = stored(mul(factor, v));
    };
    if (r.first_col == r.last_col) {
        for (int row = r.first_row; row <= r.last_row; ++row) step(r.first_col, row);
    } else {
        for (int col = r.first_col; col <= r.last_col; ++col) step(col, r.first_row);
    }
    return sum;
}

ExtReal irr(const ExtReal& guess, const CellRange& r, PushCellValue cell_value) {
    const int32_t columns = r.last_col - r.first_col + 1;
    const int32_t n = columns * (r.last_row - r.first_row + 1);
    if (n <= 1) return kErr;

    ExtReal x = stored(add(kOne, guess));
    for (int iteration = 0; iteration < kIrrIterations; ++iteration) {
        // The cash flows row by row; f and its derivative by Horner's rule.
        ExtReal f = kZero;
        ExtReal slope = kZero;
        for (int32_t i = 0; i < n; ++i) {
            const ExtReal c = read_cell(cell_value, r.first_col + i % columns, r.first_row + i / columns);
            f = i == 0 ? c : add(mul(f, x), c);
            if (i < n - 1) {
                const ExtReal weighted = mul(from_long(n - 1 - i), c);
                slope = i == 0 ? weighted : add(mul(slope, x), weighted);
            }
        }
        const ExtReal next = sub(x, div(f, slope));
        const ExtReal change = absolute(sub(next, x));
        if (is_special(change) || compare(change, kIrrTolerance) < 0) return sub(next, kOne);
        x = stored(next);
    }
    return kErr;
}

void push_serial(std::optional<int32_t> serial) {
    if (serial) push_long(*serial);
    else push_err();
}

// @DAY, @MONTH and @YEAR: a part of the date of the serial on top.
void date_part(int CalendarDate::*part) {
    const auto serial = trunc_to_long();
    const auto date = serial ? serial_to_date(*serial) : std::nullopt;
    if (date) push_int(int16_t((*date).*part));
    else push_err();
}

}  // namespace

void fn_pmt() { apply_to_three(pmt); }
void fn_pv() { apply_to_three(pv); }
void fn_fv() { apply_to_three(fv); }

void fn_npv(CellRef origin, PushCellValue cell_value) {
    if (propagate2()) return;
    ExtReal rate;
    const auto range = pop_range_and_number(origin, rate);
    const bool one_line = range && (range->first_col == range->last_col || range->first_row == range->last_row);
    push_real(one_line ? npv(rate, *range, cell_value) : kErr);
}

void fn_irr(CellRef origin, PushCellValue cell_value) {
    // No check first: specials flow through the arithmetic.
    ExtReal guess;
    const auto range = pop_range_and_number(origin, guess);
    push_real(range ? irr(guess, *range, cell_value) : kErr);
}

void fn_date() {
    if (propagate3()) return;
    // Taken as longs: a 16-bit word would read -65535 as 1.
    const auto day = trunc_to_long();
    const auto month = trunc_to_long();
    const auto year = trunc_to_long();
    push_serial(day && month && year ? date_to_serial(*year, *month, *day) : std::nullopt);
}

void fn_today() {
    if (!g_today_clock) {
        push_err();
        return;
    }
    const CalendarDate today = g_today_clock();
    push_serial(date_to_serial(today.year, today.month, today.day));
}

void fn_day() { date_part(&CalendarDate::day); }
void fn_month() { date_part(&CalendarDate::month); }
void fn_year() { date_part(&CalendarDate::year); }

void set_today_clock(TodayClock clock) { g_today_clock = clock; }

}  // namespace clc
