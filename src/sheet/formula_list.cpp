#include "sheet/formula_list.h"

#include "frame/program_state.h"

namespace clc {

FormulaListState g_formula_list;

namespace {

PositionChain positions(const FormulaChain& chain) { return {chain.head.position(), chain.tail.position()}; }
FormulaChain locations(const PositionChain& chain) { return {Location::at(chain.head), Location::at(chain.tail)}; }

}  // namespace

void reset_formula_list() { g_formula_list = {}; }

void request_recalculation(bool formulas_changed) {
    g_program.recalc_needed = true;
    if (formulas_changed) g_formula_list.reorder_needed = true;
}

void chain_append(FormulaChain& chain, Location record) {
    PositionChain c = positions(chain);
    chain_append(c, record.position());
    chain = locations(c);
}

void chain_insert_first(FormulaChain& chain, Location record) {
    PositionChain c = positions(chain);
    chain_insert_first(c, record.position());
    chain = locations(c);
}

void chain_unlink(FormulaChain& chain, Location record) {
    PositionChain c = positions(chain);
    chain_unlink(c, record.position());
    chain = locations(c);
}

void append_formula(Location record) { chain_append(g_formula_list.formulas, record); }
void insert_formula_first(Location record) { chain_insert_first(g_formula_list.formulas, record); }
void unlink_formula(Location record) { chain_unlink(g_formula_list.formulas, record); }

}  // namespace clc
