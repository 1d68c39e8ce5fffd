/*
 * Sorts the rows of a range in place on one or two key columns. sort_data_range checks the keys,
 * makes sure the cells exist and hands the work to RowSorter, a quicksort that compares rows
 * through compare_entries and exchanges them cell by cell within the range's columns. Formulas
 * carry a record of their own cell, which is rewritten after each exchange. Rows equal on all keys
 * may end up in a different order from before.
 */
#include "data/data_sort.h"

#include "data/entry_order.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"

namespace clc {
namespace {

// -1, 0 or +1 for row a against row b on one key, in the key's order.
int compare_on_key(uint16_t a, uint16_t b, uint16_t key_col, uint8_t order) {
    const int result = compare_entries({key_col, a}, {key_col, b});
    // Any order value other than kDescending sorts ascending.
    return order == kDescending ? -result : result;
}

struct RowSorter {
    CellRange range;
    uint16_t primary;
    uint8_t primary_order;
    bool has_secondary;
    uint16_t secondary;
    uint8_t secondary_order;

    bool before(uint16_t row, uint16_t pivot) const {
        const int c = compare_on_key(row, pivot, primary, primary_order);
        // The secondary key is consulted only on a tie. Rows equal on every key give false both
        // ways round, as the partition loops need.
        if (c != 0 || !has_secondary) return c < 0;
        return compare_on_key(row, pivot, secondary, secondary_order) < 0;
    }

    void move_formula(CellRef cell) const {
        CellSlot slot;
        // A formula block stores the cell it belongs to, so it must be told its new place once its
        // slot has moved.
        if (get_slot(cell, slot) && slot.type() == CellType::Formula) set_formula_own_cell(slot.block(), cell);
    }

    void exchange(uint16_t a, uint16_t b) const {
        if (a == b) return;
        for (uint32_t c = range.first_col; c <= range.last_col; ++c) {
            const CellRef x{static_cast<uint16_t>(c), a};
            const CellRef y{static_cast<uint16_t>(c), b};
            // Both slots are read before either is written. The results of get_slot are not
            // tested, since sort_data_range has already extended the cell table over the range.
            CellSlot sx, sy;
            get_slot(x, sx);
            get_slot(y, sy);
            put_slot(x, sy);
            put_slot(y, sx);
            move_formula(x);
            move_formula(y);
        }
    }

    // The smaller part by recursion, the larger by iteration, so the depth
    // stays logarithmic.
    void quicksort(int lo, int hi) const {
        while (lo < hi) {
            int i = lo;
            int j = hi;
            // With five rows or more the middle row becomes the pivot, which avoids lopsided
            // splits on data already in order.
            if (hi - lo >= 4) exchange(static_cast<uint16_t>((lo + hi + 1) / 2), static_cast<uint16_t>(lo));
            const auto pivot = static_cast<uint16_t>(lo);
            for (;;) {
                // i climbs past rows that sort before the pivot, and j descends to one that does,
                // which is then exchanged into row i. The scan ends with j = i - 1, the last row
                // of the lower part.
                if (++i > j) break;
                if (before(static_cast<uint16_t>(i), pivot)) continue;
                bool crossed = false;
                for (;;) {
                    if (before(static_cast<uint16_t>(j), pivot)) {
                        exchange(static_cast<uint16_t>(i), static_cast<uint16_t>(j));
                        break;
                    }
                    if (--j < i) {
                        crossed = true;
                        break;
                    }
                }
                if (crossed) break;
            }
            // Puts the pivot at the end of the lower part. Keys 2, 3, 1 become 2, 1, 3 in the scan
            // and 1, 2, 3 here. If no row sorts before the pivot, j equals lo and the exchange
            // does nothing.
            exchange(static_cast<uint16_t>(lo), static_cast<uint16_t>(j));
            if (static_cast<unsigned>(j - lo) < static_cast<unsigned>(hi - i)) {
                quicksort(lo, j);
                lo = i;
            } else {
                quicksort(i, hi);
                hi = j;
            }
        }
    }
};

bool column_within(const CellRange& range, uint16_t col) { return col >= range.first_col && col <= range.last_col; }

}  // namespace

void sort_data_range(const CellRange& range, const SortKey& primary, const SortKey& secondary) {
    const bool has_secondary = secondary.key.is_set();
    // Keys are checked before anything is changed, so a bad key leaves the rows as they were. Only
    // the first column of a key range matters.
    if (!column_within(range, primary.key.first_col) ||
        (has_secondary && !column_within(range, secondary.key.first_col)))
        report_error(Err::KeyColumnOutside);
    request_recalculation(true);
    // Extends the cell table to the far corner, so that every slot the exchanges touch exists,
    // blank cells included.
    ensure_cell(range.last());
    const RowSorter sorter{range, primary.key.first_col, primary.order, has_secondary, secondary.key.first_col,
                           secondary.order};
    sorter.quicksort(range.first_row, range.last_row);
}

}  // namespace clc
