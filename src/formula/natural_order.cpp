// The natural-order sort, in two passes.
//
// A depth-first walk is serial: each step waits for the formula the last
// one reached. Walked over the records, each step is a chain of dependent
// loads (the slot, the record, its code, the reference words, the decoded
// cell, its slot). So the first pass numbers the formulas in list order
// (nodes, from 1) and copies what the walk needs into compact arrays: for
// each node, its precedents in code order, each a node or a range to walk
// later. Its loads do not depend on one another from one formula to the
// next, so they overlap. The second pass is the walk over those arrays,
// each step a load or two in cache. The list is relinked once, in the
// finished order, at the end.
//
// The walk: the nodes are taken in list order, and each one not yet
// finished goes onto a work stack when the stack is empty. The node on top
// is scanned once (Visited); the formulas it refers to that are not finished
// are pushed over it, and it is finished (Done) when it comes back to the
// top with all of them done. Meeting a Visited node that is not Done means a
// cycle through the current chain: it is finished at once, which breaks the
// cycle there.
//
// Pushing a node again leaves its older entry behind, and finishing one
// early leaves its entry in place: such stale entries are skipped when they
// come to the top, which keeps every step constant-time.
#include <algorithm>
#include <array>

#include "formula/natural_order.h"
#include "formula/range_walk.h"
#include "formula/recalculation.h"
#include "sheet/cell_store.h"
#include "sheet/formula_code.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet/reference_words.h"

namespace clc {
namespace {

// Node 0 stands for every cell that is no formula: it is Done for good, so
// the walk needs no other test for it.
using Node = uint16_t;
constexpr uint32_t kMaxNodes = kMaxWorksheetMemory / kFormulaHeaderBytes;
static_assert(kMaxNodes < UINT16_MAX);

// Nodes are found from slots by the record's paragraph: blocks never overlap
// and a formula record is longer than a paragraph, so no two start in one.
static_assert(kFormulaHeaderBytes >= 16);
constexpr uint32_t kParagraphs = (kMaxWorksheetMemory >> 4) + 1;

// A node's precedents are words: a node, or kRangeMark and then the range's
// corners in two words. A range is walked when it is taken, and gives its
// formulas as nodes when it holds no more than it has words; a larger one is
// walked again when its node is visited. Each word comes from a reference
// item in some record's code, so the worksheet memory bounds them.
constexpr uint32_t kRangeMark = 1u << 31;
constexpr uint32_t kRangeWords = 3;
constexpr uint32_t kCellRefBytes = kItemBytes[uint8_t(Op::CELLREF)];
constexpr uint32_t kRangeRefBytes = kItemBytes[uint8_t(Op::RANGEREF)];
constexpr uint32_t kMaxPrecedentWords = kMaxWorksheetMemory / std::min(kCellRefBytes, kRangeRefBytes / kRangeWords);
static_assert(kRangeRefBytes % kRangeWords == 0);

uint32_t corner_word(uint16_t col, uint16_t row) { return col | uint32_t{row} << 16; }
uint16_t corner_col(uint32_t word) { return uint16_t(word); }
uint16_t corner_row(uint32_t word) { return uint16_t(word >> 16); }

// A node's state in the walk: the marks, and the index of its latest entry
// on the work stack.
constexpr uint32_t kVisited = 1u << 30;
constexpr uint32_t kDone = 1u << 31;
constexpr uint32_t kEntry = kVisited - 1;

// Twice the nodes, so that compacting a full stack, which keeps at most one
// entry per node, always frees half of it.
constexpr uint32_t kWorkEntries = 2 * (kMaxNodes + 1);
static_assert(kWorkEntries <= kEntry);

// Static, so that the sort needs no memory it could fail to get halfway
// through. Between sorts node_of_paragraph is all 0, and so is every state
// but node 0's.
struct Scratch {
    std::array<Node, kParagraphs> node_of_paragraph;
    std::array<uint32_t, kMaxNodes + 1> record;            // by node: the record's position
    std::array<uint32_t, kMaxNodes + 2> first_precedent;   // by node, into precedents; one more ends the last
    std::array<uint32_t, kMaxPrecedentWords + 1> precedents;   // one more for the node that makes a range large
    std::array<uint32_t, kMaxNodes + 1> state;
    std::array<Node, kWorkEntries> work;
    std::array<Node, kMaxNodes> done;                      // the finished nodes, in the new order
};
Scratch g_scratch;

Node& node_of(uint32_t record) { return g_scratch.node_of_paragraph[record >> 4]; }
Node node_of(const CellSlot& slot) { return slot.type() == CellType::Formula ? node_of(slot.block().position()) : 0; }

// --- The first pass: the graph --------------------------------------------------------------

CellRange decode_range(const uint8_t* words, CellRef own) {
    const CellRef a = decode_cell(code_word(words), code_word(words + 2), own);
    const CellRef b = decode_cell(code_word(words + 4), code_word(words + 6), own);
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
}

// The step from each byte's item to the next, for the scan below. END and
// bytes that are no opcode step past any code, which ends the scan; so does
// an item that runs past the code, before it is looked at.
constexpr uint32_t kPastAnyCode = uint32_t{UINT16_MAX} + 1;
constexpr std::array<uint32_t, 256> kScanStep = [] {
    std::array<uint32_t, 256> step{};
    for (int byte = 0; byte < 256; ++byte)
        step[byte] = kItemBytes[byte] == 0 || Op(byte) == Op::END ? kPastAnyCode : kItemBytes[byte];
    return step;
}();

class GraphBuilder {
public:
    // The list's records become nodes 1 to n, in its order. A record met
    // twice, in a list that runs into itself, ends it. Returns n.
    uint32_t number_the_list() {
        uint32_t nodes = 0;
        for (uint32_t record = g_formula_list.formulas.head.position();
             !record_links::is_none(record) && nodes < kMaxNodes; record = record_links::next(record)) {
            if (node_of(record) != 0) break;
            g_scratch.record[++nodes] = record;
            node_of(record) = Node(nodes);
        }
        return nodes;
    }

    void take_precedents(uint32_t nodes) {
        for (uint32_t node = 1; node <= nodes; ++node) {
            g_scratch.first_precedent[node] = count_;
            scan_references(g_scratch.record[node]);
        }
        g_scratch.first_precedent[nodes + 1] = count_;
    }

private:
    // Damaged code is scanned up to its first item that is invalid or runs
    // past the code; evaluation reports it. Only CELLREF and RANGEREF are
    // looked at.
    void scan_references(uint32_t position) {
        const Location record = Location::at(position);
        const CellRef own = formula_own_cell(record);
        const uint8_t* const code = formula_code(record);
        const uint32_t length = formula_code_length(record);
        for (uint32_t at = 0; at < length; at += kScanStep[code[at]]) {
            const Op op = Op(code[at]);
            if (op != Op::CELLREF && op != Op::RANGEREF) continue;
            if (kItemBytes[code[at]] > length - at) return;
            if (op == Op::CELLREF)
                cell_precedent(code + at + 1, own);
            else
                range_precedent(code + at + 1, own);
        }
    }

    // Cells that are no formula are left out here, once.
    void cell_precedent(const uint8_t* words, CellRef own) {
        CellSlot slot;
        if (code_word(words) == kDestroyedWord ||
            !get_slot(decode_cell(code_word(words), code_word(words + 2), own), slot))
            return;
        const Node node = node_of(slot);
        g_scratch.precedents[count_] = node;
        count_ += node != 0;
    }

    void range_precedent(const uint8_t* words, CellRef own) {
        if (code_word(words) == kDestroyedWord || code_word(words + 4) == kDestroyedWord) return;
        const CellRange range = decode_range(words, own);
        uint32_t* const words_out = &g_scratch.precedents[count_];
        uint32_t found = 0;
        for_each_column(range, [&](SlotColumn column) {
            for (; !column.done() && found <= kRangeWords; column.advance()) {
                const Node node = node_of(column.slot());
                words_out[found] = node;
                found += node != 0;
            }
        });
        if (found <= kRangeWords) {
            count_ += found;
            return;
        }
        words_out[0] = kRangeMark;
        words_out[1] = corner_word(range.first_col, range.first_row);
        words_out[2] = corner_word(range.last_col, range.last_row);
        count_ += kRangeWords;
    }

    uint32_t count_ = 0;
};

// --- The second pass: the walk ----------------------------------------------------------------

class Walk {
public:
    explicit Walk(uint32_t nodes) : nodes_(nodes) {}

    void run() {
        for (Node root = 1; root <= nodes_; ++root) {
            if (state(root) & kDone) continue;
            push(root);
            while (top_ > 0) {
                const Node node = g_scratch.work[top_ - 1];
                const uint32_t s = state(node);
                if (!is_live(s, top_ - 1)) {
                    --top_;
                } else if (s & kVisited) {
                    mark_done(node);
                    --top_;
                } else {
                    // The node pushed last is on top, live and not visited:
                    // it is visited next without a look at the stack.
                    for (Node next = visit(node); next != 0; next = visit(next)) {
                    }
                }
            }
        }
    }

    // The finished order becomes the formula list; the scratch goes back to
    // 0 for the next sort.
    void relink() const {
        const Node* order = g_scratch.done.data();
        uint32_t prev = 0;
        for (uint32_t i = 0; i < done_count_; ++i) {
            const uint32_t record = g_scratch.record[order[i]];
            record_links::set_prev(record, prev);
            record_links::set_next(record, i + 1 == done_count_ ? 0 : g_scratch.record[order[i + 1]]);
            node_of(record) = 0;
            prev = record;
        }
        std::fill_n(g_scratch.state.begin() + 1, nodes_, 0);
        g_formula_list.formulas = done_count_ == 0 ? FormulaChain{}
                                                   : FormulaChain{Location::at(g_scratch.record[order[0]]),
                                                                  Location::at(g_scratch.record[order[done_count_ - 1]])};
    }

private:
    static uint32_t& state(Node node) { return g_scratch.state[node]; }
    // Not Done, and this is its latest entry.
    static bool is_live(uint32_t state, uint32_t entry) { return (state & ~kVisited) == entry; }

    // Returns the node it pushed last, or 0.
    Node visit(Node node) {
        state(node) |= kVisited;
        complete_ = true;
        pushed_ = 0;
        const uint32_t end = g_scratch.first_precedent[node + 1];
        for (uint32_t at = g_scratch.first_precedent[node]; at < end; ++at) {
            const uint32_t word = g_scratch.precedents[at];
            if (word == kRangeMark) {
                range_precedents(&g_scratch.precedents[at + 1]);
                at += kRangeWords - 1;
            } else {
                precedent(Node(word));
            }
        }
        // With nothing to wait for, nothing was pushed: the node is still on top.
        if (complete_) {
            mark_done(node);
            --top_;
        }
        return pushed_;
    }

    void range_precedents(const uint32_t* corners) {
        const CellRange range{corner_col(corners[0]), corner_row(corners[0]), corner_col(corners[1]),
                              corner_row(corners[1])};
        for_each_slot(range, [this](const CellSlot& slot) { precedent(node_of(slot)); });
    }

    [[gnu::always_inline]] void precedent(Node node) {
        const uint32_t s = state(node);
        if (s & kDone) return;
        complete_ = false;
        if (s & kVisited) {
            g_recalc.circ_found = true;
            mark_done(node);
            return;
        }
        push(node);
        pushed_ = node;
    }

    void mark_done(Node node) {
        state(node) |= kDone;
        g_scratch.done[done_count_++] = node;
    }

    void push(Node node) {
        if (top_ == kWorkEntries) compact();
        g_scratch.work[top_] = node;
        state(node) = top_++;
    }

    // The live entries down to the bottom, in their order.
    void compact() {
        uint32_t kept = 0;
        for (uint32_t i = 0; i < top_; ++i) {
            const Node node = g_scratch.work[i];
            uint32_t& s = state(node);
            if (!is_live(s, i)) continue;
            s = (s & ~kEntry) | kept;
            g_scratch.work[kept++] = node;
        }
        top_ = kept;
    }

    uint32_t nodes_;
    uint32_t top_ = 0;
    uint32_t done_count_ = 0;
    // Both as wide as the counts, which keeps them in registers of their own.
    uint32_t complete_ = true;  // every formula the visited node refers to was already done
    uint32_t pushed_ = 0;       // the last node the visited node pushed
};

}  // namespace

void sort_natural_order() {
    g_recalc.circ_found = false;
    g_scratch.state[0] = kDone;
    GraphBuilder graph;
    const uint32_t nodes = graph.number_the_list();
    graph.take_precedents(nodes);
    Walk walk(nodes);
    walk.run();
    walk.relink();
    g_formula_list.reorder_needed = false;
}

}  // namespace clc
