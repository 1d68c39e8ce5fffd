/*
 * Holds the order setting and the pass count, and runs the formula list through the evaluator when
 * a recalculation is wanted. recalculate() works from flags: it sorts if the list is out of order,
 * takes the number of passes from the setting and the sort's result, evaluates, then lowers the
 * pending flag and asks for a redraw.
 */
#include "formula/recalculation.h"

#include "formula/evaluator.h"
#include "formula/natural_order.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"

namespace clc {

RecalcState g_recalc;
RecalcHooks g_recalc_hooks;

namespace {

// The list rebuilt from the sheet in the given order.
void sort_by_position(CellOrder order) {
    // A sort by position does not look for circles, so an earlier finding is dropped.
    g_recalc.circ_found = false;
    // Emptied first, because the walk below appends each formula of the table again.
    g_formula_list.formulas = {};
    const CellRange table{0, 0, uint16_t(table_columns() - 1), uint16_t(table_rows() - 1)};
    for_each_cell(table, order, [](CellRef, const Cell& cell) {
        if (cell.type == CellType::Formula) append_formula(cell.block);
    });
    g_formula_list.reorder_needed = false;
}

void evaluate_formula_list() { evaluate_formulas(g_formula_list.formulas.head); }

}  // namespace

void reset_recalculation() {
    g_recalc = {};
    g_formula_list.reorder_needed = false;
    g_program.recalc_needed = false;
    g_program.calc_pending = false;
    g_program.auto_recalc = true;
}

void set_recalc_order(RecalcOrder order) {
    g_recalc.order = order;
    request_recalculation(true);
}

void set_iteration_count(uint8_t count) { g_recalc.iterations = count; }

void sort_formula_list() {
    if (g_recalc.order == RecalcOrder::Columnwise)
        sort_by_position(CellOrder::Columnwise);
    else if (g_recalc.order == RecalcOrder::Rowwise)
        sort_by_position(CellOrder::Rowwise);
    else
        sort_natural_order();
}

void recalculate() {
    if (!g_program.recalc_needed) return;
    if (g_recalc_hooks.show_wait) g_recalc_hooks.show_wait();
    // Cleared first, so that an evaluation error leaves it clear.
    g_program.recalc_needed = false;
    if (g_formula_list.reorder_needed) sort_formula_list();
    // Read after the sort, which may have changed circ_found. With iterations at 5, natural order
    // takes 1 pass without a circle and 5 with one.
    const bool one_pass = g_recalc.order == RecalcOrder::Natural && !g_recalc.circ_found;
    const int passes = one_pass ? 1 : g_recalc.iterations;
    for (int pass = 0; pass < passes; ++pass) evaluate_formula_list();
    g_program.calc_pending = false;
    g_program.redraw_all = true;
}

}  // namespace clc
