/*
 * Fills a range with evenly stepped numbers, building each one on the number stack, testing it
 * against the stop value and storing it in the next cell.
 */
#include "data/data_fill.h"

#include "formula/recalculation.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/structural_edits.h"

namespace clc {
namespace {

// Pushes start + k * step.
void push_fill_value(const FillValues& values, uint32_t k) {
    // The operands go on in the order start, k, step, so mul leaves k * step above start and add
    // completes the sum. Working from k keeps rounding errors from piling up along the fill.
    push_double(values.start);
    push_long(static_cast<int32_t>(k));
    push_double(values.step);
    mul();
    add();
}

}  // namespace

void fill_range(const CellRange& range, const FillValues& values) {
    reset_number_stack();
    const bool downward = values.step < 0;
    const ExtReal stop = from_double(values.stop);
    request_recalculation(false);
    // The whole range is emptied first, so cells after an early stop are left blank.
    erase_range(range);
    uint32_t k = 0;
    for (uint32_t col = range.first_col; col <= range.last_col; ++col) {
        for (uint32_t row = range.first_row; row <= range.last_row; ++row, ++k) {
            push_fill_value(values, k);
            const int against_stop = compare(stack_top(), stop);
            store_number({static_cast<uint16_t>(col), static_cast<uint16_t>(row)});
            // The test comes after the store, so the value that ends the fill is kept: start 0,
            // step 5, stop 12 writes 0, 5, 10 and 15. A zero step counts as upward; with start
            // below stop it fills the whole range with start.
            if (against_stop == 0 || (against_stop > 0 && !downward) || (against_stop < 0 && downward)) return;
        }
    }
}

}  // namespace clc
