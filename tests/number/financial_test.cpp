/*
 * Runs the worksheet's financial and date functions the way a formula would: arguments are pushed
 * on the number stack from left to right, the function is called, and its one result is popped and
 * checked. The functions that read ranges, fn_npv and fn_irr, also get an origin cell and a
 * callback that supplies cell values from g_cells. The stack, g_cells and the clock behind
 * fn_today are global, so the fixture clears the first two before each test and removes the clock
 * after it.
 */
#include "number/financial.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "number/number_stack.h"

namespace clc {
namespace {

// A few worksheet cells; every other cell (a Blank or a Label) reads as 0.
std::map<std::pair<int, int>, ExtReal> g_cells;

// The value is handed over on the number stack, not returned, so each call must push exactly one
// item, also for a cell that was never filled.
void fake_cell_value(CellRef c) {
    const auto it = g_cells.find({c.col, c.row});
    push_real(it == g_cells.end() ? kZero : it->second);
}

// Lies away from cell 0,0, so that a relative reference wrongly taken as absolute reads a
// different cell.
constexpr CellRef kOrigin{10, 10};

class Financial : public ::testing::Test {
protected:
    void SetUp() override {
        reset_number_stack();
        g_cells.clear();
    }
    void TearDown() override { set_today_clock(nullptr); }

    static void put(int col, int row, double v) { g_cells[{col, row}] = from_double(v); }
    // Takes an ExtReal as it is, which lets a test plant ERR or NA in a cell.
    static void put(int col, int row, const ExtReal& v) { g_cells[{col, row}] = v; }
    static void push(double v) { push_double(v); }
    static void push_cells(uint16_t c1, uint16_t r1, uint16_t c2, uint16_t r2) { push_range({c1, r1, c2, r2}); }

    // The single result the function left.
    static ExtReal result() {
        // A depth other than 1 means that the function left an argument behind or took too many.
        // The check is not a fatal one, because those need a function returning void.
        EXPECT_EQ(stack_depth(), 1);
        return pop_real();
    }
    static double value() {
        const ExtReal r = result();
        EXPECT_FALSE(is_special(r));
        return to_double(r);
    }
    static void expect_err() { EXPECT_TRUE(is_err(result())); }
    static void expect_na() { EXPECT_TRUE(is_na(result())); }

    static void call3(void (*fn)(), double a, double b, double c) {
        push(a);
        push(b);
        push(c);
        fn();
    }
    static void npv() { fn_npv(kOrigin, fake_cell_value); }
    static void irr() { fn_irr(kOrigin, fake_cell_value); }
};

TEST_F(Financial, PaymentsAndValues) {
    // At rate 0 the payment is principal / term, 1000 / 10 = 100, and is compared exactly. With a
    // rate of 0.1 over two periods, the present value is 100/1.1 + 100/1.21 and the future value
    // is 100 + 110 = 210.
    call3(fn_pmt, 1000, 0, 10);
    EXPECT_EQ(value(), 100);
    call3(fn_pmt, 1000, 0.1, 1);
    EXPECT_NEAR(value(), 1100, 1e-9);
    call3(fn_pmt, 1000, 0.1, 2);
    EXPECT_NEAR(value(), 576.1904761904762, 1e-9);
    call3(fn_pv, 100, 0.1, 2);
    EXPECT_NEAR(value(), 173.55371900826447, 1e-9);
    call3(fn_fv, 100, 0.1, 2);
    EXPECT_NEAR(value(), 210, 1e-9);
    call3(fn_fv, 100, 0.05, 2.5);  // a term that is not an integer goes through @EXP and @LN
    EXPECT_NEAR(value(), 259.4526438940918, 1e-9);
}

TEST_F(Financial, ZeroRateOrTermGivesErrWhereItDivides) {
    // Rate 0 is a special case in fn_pmt only; fn_pv and fn_fv divide by the rate. fn_pmt fails
    // here through its term of 0.
    call3(fn_pv, 100, 0, 10);
    expect_err();
    call3(fn_fv, 100, 0, 10);
    expect_err();
    call3(fn_pmt, 1000, 0, 0);
    expect_err();
}

TEST_F(Financial, LeftmostSpecialArgumentWins) {
    // The leftmost argument lies deepest on the stack, so it must win over specials nearer the
    // top.
    push_na();
    push_err();
    push(1);
    fn_pmt();
    expect_na();
    push(1);
    push_err();
    push_na();
    fn_fv();
    expect_err();
}

TEST_F(Financial, NpvDiscountsFromTheFirstCell) {
    // The first cell is already discounted by one period: 110/1.1 + 121/1.21 = 100 + 100. Taking
    // the reversed row from its first corner would give 121/1.1 + 110/1.21, about 200.9, which the
    // tolerance would catch.
    put(0, 0, 110);
    put(0, 1, 121);
    put(3, 5, 110);
    put(4, 5, 121);
    push(0.1);
    push_cells(0, 0, 0, 1);  // a column
    npv();
    EXPECT_NEAR(value(), 200, 1e-9);
    push(0.1);
    push_cells(4, 5, 3, 5);  // a row, corners in either order
    npv();
    EXPECT_NEAR(value(), 200, 1e-9);
}

// The empty first cell pushes both payments one period later, which divides the earlier total of
// 200 by 1.1 once more.
TEST_F(Financial, NpvBlankAndLabelCellsAreZeroPaymentsThatTakeAPeriod) {
    put(0, 1, 110);
    put(0, 2, 121);
    push(0.1);
    push_cells(0, 0, 0, 2);
    npv();
    EXPECT_NEAR(value(), 200 / 1.1, 1e-9);
}

TEST_F(Financial, NpvFailures) {
    push(0.1);
    push_cells(0, 0, 1, 1);  // two-dimensional
    npv();
    expect_err();
    push(0.1);
    push(5);  // not a range
    npv();
    expect_err();
    push(0.1);
    push_cells(kUnsetColumn, 0, 0, 1);  // destroyed by a deletion
    npv();
    expect_err();
    push_na();
    push_cells(0, 0, 0, 1);
    npv();
    expect_na();
    put(0, 1, kNa);
    push(0.1);
    push_cells(0, 0, 0, 2);
    npv();
    expect_na();
}

TEST_F(Financial, NpvRelativeRangeCountsFromTheOrigin) {
    put(kOrigin.col + 1, kOrigin.row, 110);
    push(0.1);
    // The top bit marks a relative coordinate and the low bits hold the offset, so 0x8001 is
    // column 10 + 1 and 0x8000 is row 10. The result is 110/1.1 = 100.
    push_cells(0x8001, 0x8000, 0x8001, 0x8000);  // the cell to the right of the origin
    npv();
    EXPECT_NEAR(value(), 100, 1e-9);
}

TEST_F(Financial, IrrConverges) {
    put(0, 0, -100);
    put(0, 1, 110);
    push(0.1);
    // The first guess is already the answer, so the tolerance is tight; the second, 0, makes the
    // iteration move to it.
    push_cells(0, 0, 0, 1);
    irr();
    EXPECT_NEAR(value(), 0.1, 1e-12);
    push(0);
    push_cells(0, 0, 0, 1);
    irr();
    EXPECT_NEAR(value(), 0.1, 1e-9);
}

TEST_F(Financial, IrrTakesTheCellsRowByRow) {
    // Row by row: -100, 0, 121, 0, whose rate is 0.1 (columnwise it would be 0.21).
    put(0, 0, -100);
    put(0, 1, 121);
    push(0);
    push_cells(0, 0, 1, 1);
    irr();
    EXPECT_NEAR(value(), 0.1, 1e-9);
}

TEST_F(Financial, IrrFailures) {
    put(0, 0, -100);
    put(0, 1, 110);
    push(0.1);
    push_cells(0, 0, 0, 0);  // one cell
    irr();
    expect_err();
    push(0.1);
    push(3);  // not a range
    irr();
    expect_err();
    push_cells(0, 0, 0, 1);
    push_cells(0, 0, 0, 1);  // the guess a range
    irr();
    expect_err();
    put(5, 0, 100);
    put(5, 2, 100);
    push(0.1);
    push_cells(5, 0, 5, 2);  // 100x^2 + 100 has no root: no convergence
    irr();
    expect_err();
    put(7, 1, 5);
    push(0.1);
    push_cells(7, 0, 7, 1);  // derivative zero
    irr();
    expect_err();
}

TEST_F(Financial, IrrSpecialsFlowThrough) {
    put(0, 0, -100);
    put(0, 1, 110);
    // NA is the telling case, since ERR is also the answer when the iteration fails.
    push_na();
    push_cells(0, 0, 0, 1);
    irr();
    expect_na();
    put(0, 1, kErr);
    push(0.1);
    push_cells(0, 0, 0, 1);
    irr();
    expect_err();
}

TEST_F(Financial, Date) {
    struct { double y, m, d, serial; } valid[] = {
        {0, 1, 1, 1}, {85, 3, 15, 31121}, {0, 2, 29, 60}, {85, 3, 15.9, 31121}, {199, 12, 31, 73050},
    };
    for (const auto& c : valid) {
        call3(fn_date, c.y, c.m, c.d);
        EXPECT_EQ(value(), c.serial) << c.serial;
    }
    // Cut to 16 bits, -65535 would be 1, -65533 would be 3 and -65521 would be 15, each a valid
    // part of a date. The range therefore has to be checked on the full value.
    struct { double y, m, d; } invalid[] = {
        {200, 1, 1}, {1, 2, 29}, {0, 13, 1}, {-1, 1, 1}, {0, 1, 0}, {65535, 1, 1}, {1e6, 1, 1}, {85, 4, 31},
        // beyond 16 bits, not read back as small numbers
        {-65535, 1, 1}, {85, -65533, 15}, {85, 3, -65521}, {85, 65537, 1}, {85, 3, 65551},
    };
    for (const auto& c : invalid) {
        call3(fn_date, c.y, c.m, c.d);
        expect_err();
    }
    push_na();
    push_err();
    push(1);
    fn_date();
    expect_na();
}

TEST_F(Financial, Today) {
    fn_today();
    expect_err();  // no clock installed
    set_today_clock([] { return CalendarDate{85, 3, 15}; });
    fn_today();
    EXPECT_EQ(value(), 31121);
    // A date from the clock gets no special trust: year 200 is past the calendar and gives ERR.
    set_today_clock([] { return CalendarDate{200, 1, 1}; });
    fn_today();
    expect_err();
}

TEST_F(Financial, DayMonthYear) {
    // Serial 0 is accepted and splits into year 0, month 1, day 0, although fn_date cannot produce
    // it. A fraction is cut, so 31121.9 is still day 15.
    struct { void (*fn)(); double serial; double part; } valid[] = {
        {fn_year, 73050, 199}, {fn_month, 73050, 12}, {fn_day, 73050, 31}, {fn_month, 0, 1},
        {fn_day, 0, 0},        {fn_year, 0, 0},       {fn_day, 60, 29},    {fn_month, 60, 2},
        {fn_year, 36526, 100}, {fn_day, 31121.9, 15}, {fn_year, 31121, 85},
    };
    for (const auto& c : valid) {
        push(c.serial);
        c.fn();
        EXPECT_EQ(value(), c.part) << c.serial;
    }
    for (void (*fn)() : {fn_day, fn_month, fn_year}) {
        for (double serial : {73051.0, -1.0, 1e12}) {
            push(serial);
            fn();
            expect_err();
        }
        // Unlike in fn_date, NA does not pass through these three functions but turns into ERR.
        push_na();  // the conversion fails on a special
        fn();
        expect_err();
    }
}

}  // namespace
}  // namespace clc
