/*
 * Keeps the formula list's two ends, count and reorder flag in g_formula_list, while the links
 * stay in the records. The three public operations share one path: the ends become positions, a
 * chain function relinks the records, and the result is stored back.
 */
#include "sheet/formula_list.h"

#include "frame/program_state.h"

namespace clc {

FormulaListState g_formula_list;

namespace {

// The chain by record positions (paragraph 0 is none), so that each
// record's location is converted once, not per link.
struct PositionChain {
    uint32_t head = 0;
    uint32_t tail = 0;
    uint32_t count = 0;
    bool is_empty() const { return record_links::is_none(head); }
};

// In an empty chain the tail is 0, so the record's previous link becomes none and the record ends
// up as both head and tail.
void chain_append(PositionChain& chain, uint32_t record) {
    record_links::set_next(record, 0);
    record_links::set_prev(record, chain.tail);
    if (chain.is_empty())
        chain.head = record;
    else
        record_links::set_next(chain.tail, record);
    chain.tail = record;
    ++chain.count;
}

// An empty chain's head is 0, which gives the record a next link of none.
void chain_insert_first(PositionChain& chain, uint32_t record) {
    record_links::set_prev(record, 0);
    record_links::set_next(record, chain.head);
    if (chain.is_empty())
        chain.tail = record;
    else
        record_links::set_prev(chain.head, record);
    chain.head = record;
    ++chain.count;
}

// The record must be on this chain, since the count drops without a check. Its own links keep
// their old values; only the neighbours, or the chain's ends, are redirected.
void chain_unlink(PositionChain& chain, uint32_t record) {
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
    --chain.count;
}

PositionChain positions(const FormulaChain& chain) {
    return {chain.head.position(), chain.tail.position(), chain.count};
}
FormulaChain locations(const PositionChain& chain) {
    return {Location::at(chain.head), Location::at(chain.tail), chain.count};
}

}  // namespace

void reset_formula_list() { g_formula_list = {}; }

// False leaves an earlier reorder request standing; it never clears the flag.
void request_recalculation(bool formulas_changed) {
    g_program.recalc_needed = true;
    if (formulas_changed) g_formula_list.reorder_needed = true;
}

// Each operation on the list works on it by record positions.
template <void (*operation)(PositionChain&, uint32_t)>
void on_formula_list(Location record) {
    // The operation changes a copy of the ends and count, so they must be written back afterwards.
    PositionChain c = positions(g_formula_list.formulas);
    operation(c, record.position());
    g_formula_list.formulas = locations(c);
}

void append_formula(Location record) { on_formula_list<chain_append>(record); }
void insert_formula_first(Location record) { on_formula_list<chain_insert_first>(record); }
void unlink_formula(Location record) { on_formula_list<chain_unlink>(record); }

}  // namespace clc
