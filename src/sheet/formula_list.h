// The formula list: every formula record, in recalculation order. The links
// live in the records themselves, so the list is only its two ends and a count.
#pragma once
#include <cstdint>

#include "sheet/formula_record.h"
#include "sheet/worksheet_memory.h"

namespace clc {

struct FormulaChain {
    Location head;
    Location tail;
    // Records in the chain, so that a walk can stop at the last: the sort
    // stops once it has finished this many, which holds because every
    // Formula cell's record is on the list once.
    uint32_t count = 0;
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

// Empties the list and clears reorder_needed.
void reset_formula_list();

void append_formula(Location record);
void insert_formula_first(Location record);
void unlink_formula(Location record);

}  // namespace clc
