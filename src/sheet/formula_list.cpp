#include "sheet/formula_list.h"

#include "sheet/formula_record.h"

namespace clc {

FormulaListState g_formula_list;

void reset_formula_list() { g_formula_list = {}; }

void chain_append(FormulaChain& chain, Location record) {
    set_formula_next(record, kNoLocation);
    set_formula_prev(record, chain.tail);
    if (chain.is_empty())
        chain.head = record;
    else
        set_formula_next(chain.tail, record);
    chain.tail = record;
}

void chain_insert_first(FormulaChain& chain, Location record) {
    set_formula_prev(record, kNoLocation);
    set_formula_next(record, chain.head);
    if (chain.is_empty())
        chain.tail = record;
    else
        set_formula_prev(chain.head, record);
    chain.head = record;
}

void chain_unlink(FormulaChain& chain, Location record) {
    const Location prev = formula_prev(record);
    const Location next = formula_next(record);
    if (prev.is_none())
        chain.head = next;
    else
        set_formula_next(prev, next);
    if (next.is_none())
        chain.tail = prev;
    else
        set_formula_prev(next, prev);
}

void append_formula(Location record) { chain_append(g_formula_list.formulas, record); }
void insert_formula_first(Location record) { chain_insert_first(g_formula_list.formulas, record); }
void unlink_formula(Location record) { chain_unlink(g_formula_list.formulas, record); }

}  // namespace clc
