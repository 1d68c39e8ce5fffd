// @SUM over ranges gives the bits of the real's own truncating add taken cell
// by cell down each column, whatever the runs of cells, the total it starts
// from and the stored patterns it meets.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <variant>
#include <vector>

#include "formula/evaluator.h"
#include "formula/list_accumulator.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "support/fresh_worksheet.h"

namespace clc {
namespace {

struct Blank {};
struct Label {};
using Entry = std::variant<Blank, Label, int16_t, uint64_t>;  // an Integer cell, or a Number cell's stored bits

// The mantissa holds its leading bit openly, at bit 63, and the exponent is biased by 0x3FF. So
// kLeadingBit with 0x3FF + 64 is 2^64, and kFull with 0x3FF + 63 is 2^64 - 1.
constexpr ExtReal real(uint64_t mantissa, uint16_t exponent, uint8_t tag = kTagPositive) {
    return {mantissa, exponent, tag};
}
uint64_t stored(double d) { return std::bit_cast<uint64_t>(d); }

// Writes one cell straight into the store. A Number's bits go into its block as given, so patterns
// such as 0x7FF8000000000001 reach the sum unchanged. A Blank matches no branch and writes
// nothing; it just takes up a row.
void put_entry_at(CellRef cell, const Entry& entry) {
    if (std::holds_alternative<Label>(entry)) {
        store_label(cell, "'x");
    } else if (const int16_t* n = std::get_if<int16_t>(&entry)) {
        CellSlot slot = new_cell(cell, CellType::Integer, 0);
        // The integer is kept in the slot itself as 16-bit two's complement: -7 becomes 0xFFF9.
        // The slot is a local object, so put_slot has to store it after the change.
        slot.content = uint16_t(*n);
        put_slot(cell, slot);
    } else if (const uint64_t* bits = std::get_if<uint64_t>(&entry)) {
        write_stored(new_cell(cell, CellType::Number, kNumberBlockBytes).block(), *bits);
    }
}

// The sum cell by cell, columnwise, and the values it took.
ExtReal sum_cell_by_cell(ExtReal total, const CellRange& range, uint32_t& count) {
    // The add truncates, so the order of the cells can change the last bits: this walk has to go
    // down each column in turn to be a fair measure for add_range_to_list.
    for_each_cell(range, CellOrder::Columnwise, [&](CellRef ref, const Cell&) {
        CellSlot slot;
        get_slot(ref, slot);
        // A blank neither counts nor adds. A label does count, and adds whatever slot_value gives
        // for it.
        if (slot.type() == CellType::Blank) return;
        ++count;
        total = real_steps::sum(total, slot_value(slot));
    });
    return total;
}

class ListSum : public ::testing::Test {
protected:
    void SetUp() override { test::fresh_cells(); }
    void TearDown() override { test::fresh_cells(); }

    // Fills the columns from A1 down and sums them from the start.
    static void expect_cell_by_cell(ExtReal start, const std::vector<std::vector<Entry>>& columns) {
        // Starts at 1 so that rows - 1 below does not wrap when the columns hold no entries. At
        // least one column is needed for the same reason.
        uint16_t rows = 1;
        for (uint16_t c = 0; c < columns.size(); ++c) {
            for (uint16_t r = 0; r < columns[c].size(); ++r) put_entry_at({c, r}, columns[c][r]);
            rows = std::max(rows, uint16_t(columns[c].size()));
        }
        // Reaches down to the end of the longest column, so shorter ones end in blanks. Two
        // columns of six entries give {0, 0, 1, 5}, which is A1..B6.
        const CellRange range{0, 0, uint16_t(columns.size() - 1), uint16_t(rows - 1)};
        uint32_t expected_count = 0;
        const ExtReal expected = sum_cell_by_cell(start, range, expected_count);
        // The running total travels on the number stack, while acc keeps the count: start has to
        // be pushed before the range is added, and the sum is popped afterwards.
        push_real(start);
        ListAccumulator acc{ListKind::Sum};
        add_range_to_list(acc, range);
        const ExtReal got = pop_real();
        // Compared field by field, because a conversion to double keeps 53 bits and could hide a
        // difference at the end of the 64-bit mantissa.
        EXPECT_EQ(got.mantissa, expected.mantissa);
        EXPECT_EQ(got.exponent, expected.exponent);
        EXPECT_EQ(got.tag, expected.tag);
        EXPECT_EQ(acc.count, expected_count);
    }
};

struct SumCase {
    const char* name;
    ExtReal start;
    std::vector<Entry> cells;
};

constexpr uint64_t kFull = 0xFFFFFFFFFFFFFFFF;

// The first case by hand: 5 - 7 + 32767 - 32767 + 1 leaves -1 after column A; column B starts from
// there and ends at -2. Each column has five entries that are not blank, so the count is 10.
const SumCase kCases[] = {
    {"integers from zero", kZero, {int16_t(5), int16_t(-7), Blank{}, int16_t(32767), int16_t(-32767), int16_t(1)}},
    {"integers to zero and across it", kZero, {int16_t(-3), int16_t(3), int16_t(2), int16_t(-9), int16_t(9)}},
    {"integers after a fraction", from_double(0.1), {int16_t(1), int16_t(-2), int16_t(-30000), int16_t(30001)}},
    // A full mantissa carries out at once: the real loses its last bit.
    {"integers carrying a full mantissa", real(kFull, 0x3FF + 20), {int16_t(32767), int16_t(32767), int16_t(-1)}},
    {"integers carrying a negative full mantissa", real(kFull, 0x3FF + 20, kTagNegative),
     {int16_t(-32767), int16_t(5), int16_t(-32767)}},
    {"integers on a whole total near 2^64", real(kFull, 0x3FF + 63), {int16_t(1), int16_t(-1), int16_t(-1)}},
    {"integers on a total of 2^64", real(kLeadingBit, 0x3FF + 64), {int16_t(1), int16_t(-1), int16_t(3)}},
    {"integers on a tiny total", real(kLeadingBit | 1, 0x3FF - 40), {int16_t(1), int16_t(-1), int16_t(7)}},
    {"integers beyond the units' limit", from_double(0x1p-50), {int16_t(16385), int16_t(-32767), int16_t(1)}},
    {"integers below the units' limit", from_double(0x1p-40), {int16_t(3), int16_t(-3), int16_t(-3)}},
    {"a damaged Integer cell", from_double(-0.5), {int16_t(-32768), int16_t(-32768), int16_t(32767)}},
    {"numbers adding and taking off", from_double(1e6),
     {stored(0.37), stored(-1234.5), stored(3.0e5), stored(-3.0e5), stored(1e-30), stored(-7.77)}},
    {"numbers carrying and cancelling", from_double(1023.75),
     {stored(0.5), stored(0.25), stored(-1024.0), stored(2047.9), stored(-0.000001)}},
    {"numbers as large as the total", from_double(3.0), {stored(3.5), stored(-7.0), stored(1e10), stored(-1e10)}},
    {"numbers far below the total", from_double(1e300), {stored(1.0), stored(-1e-300), stored(1e280)}},
    // Field 0 reads as zero and field 0x7FF as ERR or NA, whatever the fraction.
    {"stored zeros, damaged and negative", from_double(5.25),
     {stored(-0.0), uint64_t{0x000F00000000ABCD}, uint64_t{0x800F000000000001}, stored(1.5)}},
    {"a stored zero under a tiny total", real(kLeadingBit, 10), {uint64_t{0x0000000000000001}, Label{}}},
    {"stored ERR with a fraction", from_double(2.0), {stored(1.0), uint64_t{0x7FF8000000000001}, int16_t(4)}},
    {"stored NA then more", from_double(-2.0), {uint64_t{0xFFF0000000000000}, stored(1.0), int16_t(4), Label{}}},
    {"an ERR total stays", kErr, {int16_t(1), stored(1.0), Label{}}},
    {"labels and blanks among runs", from_double(10.5),
     {int16_t(2), Label{}, Blank{}, int16_t(3), stored(0.125), Blank{}, Label{}, stored(-0.5), int16_t(-4)}},
};

TEST_F(ListSum, GivesTheBitsOfTheCellByCellSum) {
    for (const SumCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table. Without this call, a Blank would leave an earlier
        // case's cell in its place.
        test::fresh_cells();
        expect_cell_by_cell(c.start, {c.cells, c.cells});   // the second column starts from the first's total
    }
}

// Columns of mixed runs: Integer and Number cells of every size and sign,
// blanks and labels, from totals of every kind.
TEST_F(ListSum, MixedColumnsGiveTheBitsOfTheCellByCellSum) {
    std::mt19937_64 random(17);
    auto pick = [&random](int n) { return int(random() % uint64_t(n)); };
    auto any_number = [&] {
        const double magnitudes[] = {1e-9, 0.001, 0.37, 1.0, 7.5, 1000.0, 32768.0, 1e6};
        const double x = magnitudes[pick(8)] * (1 + double(random() % 1000) / 997);
        return stored(pick(2) ? -x : x);
    };
    const ExtReal starts[] = {kZero, from_double(0.5), from_double(-123456.789), from_double(1e19), kNa};
    for (const ExtReal& start : starts) {
        test::fresh_cells();
        std::vector<std::vector<Entry>> columns(6);
        for (std::vector<Entry>& column : columns)
            while (column.size() < 300) {
                // Of the 20 kinds, 0 is a blank, 1 a label, 2 to 10 an integer and 11 to 19 a
                // number. A run has 1 to 40 cells and is not cut short, so a column ends up with
                // 300 to 339 entries.
                const int kind = pick(20), run = 1 + pick(40);
                for (int k = 0; k < run; ++k) {
                    if (kind == 0) column.push_back(Blank{});
                    else if (kind == 1) column.push_back(Label{});
                    else if (kind < 11) column.push_back(int16_t(pick(2) ? pick(32768) : -pick(32768)));
                    else column.push_back(any_number());
                }
            }
        expect_cell_by_cell(start, columns);
    }
}

}  // namespace
}  // namespace clc
