// An iterative depth-first sort. The formula list is read in order, and each
// record not yet finished goes onto a work stack of record positions when
// the stack is empty. The record on top is scanned
// once (Visited); the formulas it refers to that are not finished are pushed
// over it, and it is finished (Done) when it comes back to the top with all
// of them done. Meeting a Visited record that is not Done means a cycle
// through the current chain: it is finished at once, which breaks the cycle
// there. The list is relinked once, in the finished order, at the end.
//
// Pushing a record again leaves its older entry behind, and finishing one
// early leaves its entry in place: such stale entries are skipped when they
// come to the top, which keeps every step constant-time.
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

// The marks are kept by the record's paragraph: blocks never overlap and a
// formula record is longer than a paragraph, so no two start in one. A
// Formula cell's slot holds that paragraph, so a reference finds its marks
// without touching the record.
static_assert(kFormulaHeaderBytes >= 16);
constexpr uint32_t kParagraphs = (kMaxWorksheetMemory >> 4) + 1;
constexpr uint32_t kMaxRecords = kParagraphs;

// A record's state: the marks, and the index of its latest entry on the
// work stack.
constexpr uint32_t kVisited = 1u << 30;
constexpr uint32_t kDone = 1u << 31;
constexpr uint32_t kEntry = kVisited - 1;

// Twice the records, so that compacting a full stack, which keeps at most
// one entry per record, always frees half of it.
constexpr uint32_t kWorkEntries = 2 * kMaxRecords;
static_assert(kWorkEntries <= kEntry);

// Static, so that the sort needs no memory it could fail to get halfway
// through; the states are all 0 between sorts.
struct Scratch {
    std::array<uint32_t, kParagraphs> state;
    std::array<uint32_t, kWorkEntries> work;  // record positions
    std::array<uint32_t, kMaxRecords> list;   // the formula list read ahead: record positions, in its order
    std::array<uint32_t, kMaxRecords> done;   // the done list: record positions, in the new order
};
Scratch g_scratch;

uint32_t& state_of(uint32_t record) { return g_scratch.state[record >> 4]; }

// The formula list, read ahead into an array while the walk goes deeper, a
// link each step. Following the links is a chain of loads, each waiting for
// the one before, and so is the walk; the two do not wait for each other, so
// they overlap, and the records the walk finished need no reading of links
// afterwards. Between walks the list is read where it stands. A list that
// runs into itself ends at the capacity.
class ListAhead {
public:
    void read_ahead() {
        if (record_links::is_none(unread_) || read_ == kMaxRecords) return;
        g_scratch.list[read_++] = unread_;
        unread_ = record_links::next(unread_);
    }

    // The next record of the list, or 0 at its end.
    uint32_t next_head() {
        if (taken_ < read_) return g_scratch.list[taken_++];
        if (record_links::is_none(unread_) || read_ == kMaxRecords) return 0;
        const uint32_t head = unread_;
        unread_ = record_links::next(unread_);
        taken_ = ++read_;
        return head;
    }

private:
    uint32_t unread_ = g_formula_list.formulas.head.position();   // the first record not read yet
    uint32_t read_ = 0;    // records read
    uint32_t taken_ = 0;   // records taken; those between are in the list array
};

class Sort {
public:
    // The formula list is taken in order, a record at a time, whenever the
    // stack runs empty: everything pushed is finished by then, so the next
    // record not yet finished is the head the list would have. Once every
    // record of the list is done, the rest of it is not read.
    void run() {
        ListAhead list;
        const uint32_t formulas = g_formula_list.formulas.count;
        for (uint32_t head = list.next_head(); head != 0 && done_count_ < formulas; head = list.next_head()) {
            if (state_of(head) & kDone) continue;
            push(head);
            // Going deeper, the record pushed last is on top, live and not
            // visited: it is visited at once, not read back from the stack,
            // which keeps the walk's chain of loads short.
            for (uint32_t record = head; record != 0; record = pushed_ != 0 ? pushed_ : unwind()) {
                visit(record);
                if (pushed_ != 0) list.read_ahead();
            }
        }
    }

    // The done list becomes the formula list; the states go back to 0.
    void relink() const {
        const uint32_t* order = g_scratch.done.data();
        for (uint32_t i = 0; i < done_count_; ++i) {
            record_links::set_prev(order[i], i == 0 ? 0 : order[i - 1]);
            record_links::set_next(order[i], i + 1 == done_count_ ? 0 : order[i + 1]);
            state_of(order[i]) = 0;
        }
        g_formula_list.formulas = done_count_ == 0 ? FormulaChain{}
                                                   : FormulaChain{Location::at(order[0]),
                                                                  Location::at(order[done_count_ - 1]), done_count_};
    }

private:
    // Not Done, and this is its latest entry.
    static bool is_live(uint32_t state, uint32_t entry) { return (state & ~kVisited) == entry; }

    // Pops the records that are finished; returns the next to visit, or 0
    // when the stack runs empty.
    uint32_t unwind() {
        while (top_ > 0) {
            const uint32_t record = g_scratch.work[top_ - 1];
            const uint32_t state = state_of(record);
            if (!is_live(state, top_ - 1)) {
                --top_;
            } else if (state & kVisited) {
                mark_done(record);
                --top_;
            } else {
                return record;
            }
        }
        return 0;
    }

    void visit(uint32_t record);
    void scan_references(uint32_t record);
    void cell_precedent(const uint8_t* words, CellRef own);
    static Sort with_range_precedents(Sort sort, const uint8_t* words, CellRef own);

    // The precedent step for a cell the visited record refers to.
    [[gnu::always_inline]] void precedent(const CellSlot& slot) {
        if (slot.type() != CellType::Formula) return;
        const uint32_t record = slot.block().position();
        const uint32_t state = state_of(record);
        if (state & kDone) return;
        if (state & kVisited) {
            g_recalc.circ_found = true;
            mark_done(record);
            return;
        }
        push(record);
    }

    // Once Done, the rest of the state is never looked at.
    void mark_done(uint32_t record) {
        state_of(record) = kDone;
        g_scratch.done[done_count_++] = record;
    }

    void push(uint32_t record) {
        if (top_ == kWorkEntries) top_ = compact(top_);
        g_scratch.work[top_] = record;
        state_of(record) = top_++;
        pushed_ = record;
    }

    // The live entries down to the bottom, in their order; returns their
    // number. Out of line and static, as the range walk is by value below.
    [[gnu::noinline]] static uint32_t compact(uint32_t top) {
        uint32_t kept = 0;
        for (uint32_t i = 0; i < top; ++i) {
            const uint32_t record = g_scratch.work[i];
            uint32_t& state = state_of(record);
            if (!is_live(state, i)) continue;
            state = (state & ~kEntry) | kept;
            g_scratch.work[kept++] = record;
        }
        return kept;
    }

    uint32_t top_ = 0;
    uint32_t done_count_ = 0;
    uint32_t pushed_ = 0;  // the record the visit pushed last, 0 when it pushed none
};

CellRange decode_range(const uint8_t* words, CellRef own) {
    const CellRef a = decode_cell(code_word(words), code_word(words + 2), own);
    const CellRef b = decode_cell(code_word(words + 4), code_word(words + 6), own);
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
}

void Sort::cell_precedent(const uint8_t* words, CellRef own) {
    CellSlot slot;
    if (code_word(words) != kDestroyedWord && get_slot(decode_cell(code_word(words), code_word(words + 2), own), slot))
        precedent(slot);
}

// Out of line: inlined, the range walk's set-up crowds the code walk, which
// then costs more for every formula, ranges or not. The sort goes in and out
// by value, so that the code walk keeps its fields in registers.
[[gnu::noinline]] Sort Sort::with_range_precedents(Sort sort, const uint8_t* words, CellRef own) {
    if (code_word(words) != kDestroyedWord && code_word(words + 4) != kDestroyedWord)
        for_each_slot(decode_range(words, own), [&sort](const CellSlot& slot) { sort.precedent(slot); });
    return sort;
}

// The step from each byte's item to the next, for the walk below. END and
// bytes that are no opcode step past any code, which ends the walk; so does
// an item that runs past the code, before it is looked at.
constexpr uint32_t kPastAnyCode = uint32_t{UINT16_MAX} + 1;
constexpr std::array<uint32_t, 256> kScanStep = [] {
    std::array<uint32_t, 256> step{};
    for (int byte = 0; byte < 256; ++byte)
        step[byte] = kItemBytes[byte] == 0 || Op(byte) == Op::END ? kPastAnyCode : kItemBytes[byte];
    return step;
}();

// The code walk stops where too few bytes are left for a CELLREF, the
// shorter reference item: nothing is looked at there, and so it skips the
// operators and END that close every formula. A CELLREF it meets fits.
constexpr uint32_t kCellItemBytes = kItemBytes[uint8_t(Op::CELLREF)];
constexpr uint32_t kRangeItemBytes = kItemBytes[uint8_t(Op::RANGEREF)];
static_assert(kRangeItemBytes >= kCellItemBytes);

// Damaged code is scanned up to its first item that is invalid or runs past
// the code; evaluation reports it. Only CELLREF and RANGEREF are looked at.
void Sort::scan_references(uint32_t position) {
    const Location record = Location::at(position);
    const CellRef own = formula_own_cell(record);
    const uint8_t* const code = formula_code(record);
    const uint32_t length = formula_code_length(record);
    for (uint32_t at = 0; at + kCellItemBytes <= length; at += kScanStep[code[at]]) {
        const Op op = Op(code[at]);
        if (op == Op::CELLREF) {
            cell_precedent(code + at + 1, own);
        } else if (op == Op::RANGEREF) {
            if (kRangeItemBytes > length - at) return;
            *this = with_range_precedents(*this, code + at + 1, own);
        }
    }
}

void Sort::visit(uint32_t record) {
    state_of(record) = kVisited | (top_ - 1);
    pushed_ = 0;
    scan_references(record);
    // With nothing pushed, the record is still on top and has nothing to wait
    // for; if it refers to itself, that finished it already.
    if (pushed_ == 0) {
        if (!(state_of(record) & kDone)) mark_done(record);
        --top_;
    }
}

}  // namespace

void sort_natural_order() {
    g_recalc.circ_found = false;
    Sort sort;
    sort.run();
    sort.relink();
    g_formula_list.reorder_needed = false;
}

}  // namespace clc
