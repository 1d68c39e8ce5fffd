// An iterative depth-first sort that needs no memory of its own: the formula
// list is its work stack and two bits of each record's own-column word are
// its marks. A record at the head is scanned once (Visited); the formulas it
// refers to that are not finished move in front of it, and it is finished
// (Done, moved to the done list) when it reaches the head again with all of
// them done. Meeting a Visited record that is not Done means a cycle through
// the current chain: it is finished at once, which breaks the cycle there.
#include <algorithm>
#include <array>

#include "formula/natural_order.h"
#include "sheet/formula_code.h"
#include "formula/range_walk.h"
#include "formula/recalculation.h"
#include "sheet/reference_words.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"

namespace clc {
namespace {

constexpr uint16_t kVisited = 0x4000;
constexpr uint16_t kDone = 0x8000;
static_assert((kVisited | kDone) == kOwnColumnMarks);

// The formula list and the done list while the sort runs, by record
// position, so that their ends can stay in registers.
struct Sort {
    PositionChain pending;
    PositionChain done;
    bool complete = true;   // every formula the scanned record refers to was already done
};

uint16_t marks(uint32_t record) { return formula_column_word(Location::at(record)); }
void set_mark(uint32_t record, uint16_t mark) { set_formula_column_word(Location::at(record), marks(record) | mark); }

void mark_done(Sort& sort, uint32_t record) {
    set_mark(record, kDone);
    chain_unlink(sort.pending, record);
    chain_append(sort.done, record);
}

// mark_done of the head, which has no previous record to relink.
void mark_head_done(Sort& sort) {
    const uint32_t record = sort.pending.head;
    set_mark(record, kDone);
    const uint32_t next = record_links::next(record);
    sort.pending.head = next;
    if (record_links::is_none(next))
        sort.pending.tail = next;
    else
        record_links::set_prev(next, 0);
    chain_append(sort.done, record);
}

[[gnu::always_inline]] inline void precedent(Sort& sort, const CellSlot& slot) {
    if (slot.type() != CellType::Formula) return;
    const uint32_t record = slot.block().position();
    const uint16_t m = marks(record);
    if (m & kDone) return;
    sort.complete = false;
    if (m & kVisited) {
        g_recalc.circ_found = true;
        mark_done(sort, record);
        return;
    }
    chain_unlink(sort.pending, record);
    chain_insert_first(sort.pending, record);
}

CellRange decode_range(const uint8_t* words, CellRef own) {
    const CellRef a = decode_cell(code_word(words), code_word(words + 2), own);
    const CellRef b = decode_cell(code_word(words + 4), code_word(words + 6), own);
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
}

// Damaged code is scanned up to its first item that is invalid or runs past
// the code; evaluation reports it. Only the sizes of the items matter here,
// so the walk takes them straight from the item table.
void scan_references(Sort& sort, uint32_t position) {
    const Location record = Location::at(position);
    const uint8_t* code = formula_code(record);
    const uint32_t length = formula_code_length(record);
    const CellRef own = formula_own_cell(record);
    for (uint32_t at = 0; at < length;) {
        const uint8_t op = code[at];
        const uint32_t size = kItemBytes[op];
        if (size == 0 || at + size > length) return;
        const uint8_t* words = code + at + 1;
        if (op == uint8_t(Op::CELLREF)) {
            CellSlot slot;
            if (code_word(words) != kDestroyedWord &&
                get_slot(decode_cell(code_word(words), code_word(words + 2), own), slot))
                precedent(sort, slot);
        } else if (op == uint8_t(Op::RANGEREF)) {
            if (code_word(words) != kDestroyedWord && code_word(words + 4) != kDestroyedWord)
                for_each_slot(decode_range(words, own), [&sort](const CellSlot& slot) { precedent(sort, slot); });
        } else if (op == uint8_t(Op::END)) {
            return;
        }
        at += size;
    }
}

}  // namespace

void sort_natural_order() {
    g_recalc.circ_found = false;
    Sort sort;
    sort.pending = {g_formula_list.formulas.head.position(), g_formula_list.formulas.tail.position()};
    while (!sort.pending.is_empty()) {
        const uint32_t head = sort.pending.head;
        const uint16_t m = marks(head);
        if (m & kVisited) {
            mark_head_done(sort);
            continue;
        }
        set_mark(head, kVisited);
        sort.complete = true;
        scan_references(sort, head);
        if (sort.complete) mark_head_done(sort);
    }
    g_formula_list.formulas = {Location::at(sort.done.head), Location::at(sort.done.tail)};
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r))
        set_formula_column_word(r, formula_column_word(r) & ~kOwnColumnMarks);
    g_formula_list.reorder_needed = false;
}

}  // namespace clc
