#include "data/distribution.h"

#include "formula/evaluator.h"
#include "formula/recalculation.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "frame/error.h"

namespace clc {
namespace {

// Counts that would lie past column IV or row 2048 are not wrapped round
// onto column A or row 1, where they would overwrite the user's cells.
CellRange count_range(const CellRange& bins) {
    if (bins.first_col + 1 >= kColumns || bins.last_row + 1 >= kRows) report_error(Err::WorksheetFull);
    const auto col = static_cast<uint16_t>(bins.first_col + 1);
    return {col, bins.first_row, col, static_cast<uint16_t>(bins.last_row + 1)};
}

// The row of the count for value x: that of the first limit not smaller.
uint16_t count_row(const ExtReal& x, const CellRange& bins) {
    for (uint32_t row = bins.first_row; row <= bins.last_row; ++row)
        if (compare(cell_real({bins.first_col, static_cast<uint16_t>(row)}), x) >= 0) return static_cast<uint16_t>(row);
    return static_cast<uint16_t>(bins.last_row + 1);
}

// One more; a count past the largest Integer cell goes on as a Number.
void add_one(CellRef count) {
    push_real(cell_real(count));
    push_one();
    add();
    store_number(count);
}

}  // namespace

void count_distribution(const CellRange& values, const CellRange& bins) {
    reset_number_stack();
    const CellRange counts = count_range(bins);
    ensure_cell(counts.last());
    for (uint32_t row = counts.first_row; row <= counts.last_row; ++row) {
        push_zero();
        store_number({counts.first_col, static_cast<uint16_t>(row)});
    }
    for_each_cell(values, CellOrder::Columnwise, [&](CellRef cell, const Cell&) {
        const uint16_t row = count_row(cell_real(cell), bins);
        if (row <= counts.last_row) add_one({counts.first_col, row});
    });
    request_recalculation(false);
}

}  // namespace clc
