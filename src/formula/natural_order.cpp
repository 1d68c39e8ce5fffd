// An iterative depth-first sort that needs no memory of its own: the formula
// list is its work stack and two bits of each record's own-column word are
// its marks. A record at the head is scanned once (Visited); the formulas it
// refers to that are not finished move in front of it, and it is finished
// (Done, moved to the done list) when it reaches the head again with all of
// them done. Meeting a Visited record that is not Done means a cycle through
// the current chain: it is finished at once, which breaks the cycle there.
#include <algorithm>

#include "formula/natural_order.h"
#include "formula/opcodes.h"
#include "formula/range_walk.h"
#include "formula/recalculation.h"
#include "formula/reference_words.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"

namespace clc {
namespace {

constexpr uint16_t kVisited = 0x4000;
constexpr uint16_t kDone = 0x8000;
static_assert((kVisited | kDone) == kOwnColumnMarks);

bool has_mark(Location record, uint16_t mark) { return (formula_column_word(record) & mark) != 0; }
void set_mark(Location record, uint16_t mark) { set_formula_column_word(record, formula_column_word(record) | mark); }

void mark_done(Location record) {
    set_mark(record, kDone);
    unlink_formula(record);
    chain_append(g_formula_list.done, record);
}

struct Scan {
    bool complete = true;   // every formula referred to was already done
};

void precedent(Scan& scan, const CellSlot& slot) {
    if (slot.type() != CellType::Formula) return;
    const Location record = slot.block();
    if (has_mark(record, kDone)) return;
    scan.complete = false;
    if (has_mark(record, kVisited)) {
        g_recalc.circ_found = true;
        mark_done(record);
        return;
    }
    unlink_formula(record);
    insert_formula_first(record);
}

CellRange decode_range(const uint8_t* words, CellRef own) {
    const CellRef a = decode_cell(code_word(words), code_word(words + 2), own);
    const CellRef b = decode_cell(code_word(words + 4), code_word(words + 6), own);
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
}

// Damaged code is scanned up to its first item that is invalid or runs past
// the code; evaluation reports it.
void scan_references(Scan& scan, Location record) {
    const uint8_t* code = formula_code(record);
    const uint32_t length = formula_code_length(record);
    const CellRef own = formula_own_cell(record);
    for (uint32_t at = 0; at < length;) {
        const uint8_t op = code[at];
        if (op == uint8_t(Op::END) || !is_valid_opcode(op)) return;
        const uint32_t next = at + 1 + kOpcodeTable[op].operand_bytes;
        if (next > length) return;
        const uint8_t* words = code + at + 1;
        if (op == uint8_t(Op::CELLREF) && code_word(words) != kDestroyedWord) {
            CellSlot slot;
            if (get_slot(decode_cell(code_word(words), code_word(words + 2), own), slot)) precedent(scan, slot);
        } else if (op == uint8_t(Op::RANGEREF) && code_word(words) != kDestroyedWord &&
                   code_word(words + 4) != kDestroyedWord) {
            for_each_slot(decode_range(words, own), [&scan](const CellSlot& slot) { precedent(scan, slot); });
        }
        at = next;
    }
}

}  // namespace

void sort_natural_order() {
    FormulaListState& lists = g_formula_list;
    g_recalc.circ_found = false;
    lists.done = {};
    while (!lists.formulas.is_empty()) {
        const Location head = lists.formulas.head;
        if (has_mark(head, kVisited)) {
            mark_done(head);
            continue;
        }
        set_mark(head, kVisited);
        Scan scan;
        scan_references(scan, head);
        if (scan.complete) mark_done(head);
    }
    lists.formulas = lists.done;
    lists.done = {};
    for (Location r = lists.formulas.head; !r.is_none(); r = formula_next(r))
        set_formula_column_word(r, formula_column_word(r) & ~kOwnColumnMarks);
    lists.reorder_needed = false;
}

}  // namespace clc
