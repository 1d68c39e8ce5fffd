// The chains of formula records used for recalculation order. The links
// live in the records themselves, so a chain is only its two ends.
#pragma once
#include <cstdint>

#include "sheet/formula_record.h"
#include "sheet/worksheet_memory.h"

namespace clc {

struct FormulaChain {
    Location head;
    Location tail;
    bool is_empty() const { return head.is_none(); }
};

struct FormulaListState {
    FormulaChain formulas;  // every formula record, in recalculation order
    bool reorder_needed = false;
};

extern FormulaListState g_formula_list;

// Something changed; formulas_changed when formulas were added, removed or
// rewritten, so that the list must be sorted again. The one setter of
// recalc_needed, here so that the structural edits can ask too.
void request_recalculation(bool formulas_changed);

// Empties both chains and clears reorder_needed.
void reset_formula_list();

void chain_append(FormulaChain& chain, Location record);
void chain_insert_first(FormulaChain& chain, Location record);
void chain_unlink(FormulaChain& chain, Location record);

// A chain by record positions (paragraph 0 is none), with the same three
// operations inline: the natural-order sort moves every record twice and
// keeps its chains in this form.
struct PositionChain {
    uint32_t head = 0;
    uint32_t tail = 0;
    bool is_empty() const { return record_links::is_none(head); }
};

inline void chain_append(PositionChain& chain, uint32_t record) {
    record_links::set_next(record, 0);
    record_links::set_prev(record, chain.tail);
    if (chain.is_empty())
        chain.head = record;
    else
        record_links::set_next(chain.tail, record);
    chain.tail = record;
}

inline void chain_insert_first(PositionChain& chain, uint32_t record) {
    record_links::set_prev(record, 0);
    record_links::set_next(record, chain.head);
    if (chain.is_empty())
        chain.tail = record;
    else
        record_links::set_prev(chain.head, record);
    chain.head = record;
}

inline void chain_unlink(PositionChain& chain, uint32_t record) {
    const uint32_t prev = record_links::prev(record);
    const uint32_t next = record_links::next(record);
    if (record_links::is_none(prev))
        chain.head = next;
    else
        record_links::set_next(prev, next);
    if (record_links::is_none(next))
        chain.tail = prev;
    else
        record_links::set_prev(next, prev);
}

// The operations on the formula list itself.
void append_formula(Location record);
void insert_formula_first(Location record);
void unlink_formula(Location record);

}  // namespace clc
