/*
 * Fills a what-if table by real substitution: values go into the input cells, the whole worksheet
 * is recalculated, and the results are stored as plain numbers. SetAsideCell guards hold the input
 * cells' own contents while the loops run, and one more recalculation follows once they are back.
 * run_data_table does not test whether the settings are complete; table_defined answers that.
 */
#include "data/data_table.h"

#include <optional>

#include "data/value_copy.h"
#include "formula/evaluator.h"
#include "formula/recalculation.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"

namespace clc {
namespace {

// An input cell's own contents, set aside while the table substitutes
// values into it: its slot becomes a blank of the same format, a formula
// leaves the formula list. The destructor puts it back on every path.
class SetAsideCell {
public:
    // Unlinking keeps recalculation from evaluating the held formula while its cell carries
    // substituted values. The slot's block is not erased, since the destructor puts the same slot
    // back.
    explicit SetAsideCell(CellRef cell) : cell_(cell) {
        ensure_cell(cell);
        get_slot(cell, slot_);
        if (slot_.type() == CellType::Formula) unlink_formula(slot_.block());
        put_slot(cell, {0, slot_.format, 0});
    }
    ~SetAsideCell() {
        {
            // The substituted value goes whatever the protection.
            const ProtectionRestored protection;
            set_global_protection(false);
            erase_cell(cell_);
        }
        put_slot(cell_, slot_);
        if (slot_.type() == CellType::Formula) append_formula(slot_.block());
        // The formula rejoined the list at its end, so the recalculation asked for includes the
        // sort.
        request_recalculation(true);
    }
    SetAsideCell(const SetAsideCell&) = delete;
    SetAsideCell& operator=(const SetAsideCell&) = delete;

private:
    CellRef cell_;
    CellSlot slot_;
};

void store_value_of(CellRef from, CellRef to) {
    push_real(cell_real(from));
    store_number(to);
}

CellRef at(uint32_t col, uint32_t row) { return {static_cast<uint16_t>(col), static_cast<uint16_t>(row)}; }

// For a table A1..C3, A2 goes into the input cell and the values of B1 and C1 are stored in B2 and
// C2; then A3 does the same for B3 and C3.
void table_1(const CellRange& t, CellRef input) {
    {
        SetAsideCell held(input);
        for (uint32_t r = t.first_row + 1u; r <= t.last_row; ++r) {
            copy_as_value(at(t.first_col, r), input);
            recalculate_all();
            for (uint32_t c = t.first_col + 1u; c <= t.last_col; ++c) store_value_of(at(c, t.first_row), at(c, r));
        }
    }
    // The guard's scope has closed, so formulas now settle on the input cell's own contents
    // instead of the last substituted value.
    recalculate_all();
}

void table_2(const CellRange& t, CellRef input_1, CellRef input_2) {
    {
        SetAsideCell held_1(input_1);
        std::optional<SetAsideCell> held_2;
        // For one cell given twice, a second guard would only set aside the blank left by the
        // first. The top row's value, copied last, is then the one in effect.
        if (input_2 != input_1) held_2.emplace(input_2);
        for (uint32_t c = t.first_col + 1u; c <= t.last_col; ++c) {
            for (uint32_t r = t.first_row + 1u; r <= t.last_row; ++r) {
                copy_as_value(at(t.first_col, r), input_1);
                copy_as_value(at(c, t.first_row), input_2);
                // One recalculation per result cell: A1..C3 takes four, and B2 gets A1's value
                // with A2 in input 1 and B1 in input 2.
                recalculate_all();
                store_value_of(t.first(), at(c, r));
            }
        }
    }
    recalculate_all();
}

}  // namespace

bool table_defined(const DataTableSettings& table) {
    if (table.kind != kTable1 && table.kind != kTable2) return false;
    if (!table.table.is_set() || !table.input_1.is_set()) return false;
    return table.kind == kTable1 || table.input_2.is_set();
}

bool run_data_table(const DataTableSettings& table) {
    const CellRange& t = table.table;
    if (t.first_col == t.last_col || t.first_row == t.last_row) return false;
    reset_number_stack();
    if (table.kind == kTable1)
        table_1(t, table.input_1.first());
    else
        table_2(t, table.input_1.first(), table.input_2.first());
    return true;
}

}  // namespace clc
