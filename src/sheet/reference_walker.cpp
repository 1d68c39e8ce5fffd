/*
 * Feeds stored word pairs to a rule, each with the cell its relative words count from and its role
 * in a range. Formula code is walked item by item and rewritten in place, while graph and settings
 * ranges go through the two-corner call with A1 as origin. The only state kept here is a pointer
 * to the running macro's cell.
 */
#include "sheet/reference_walker.h"

#include <span>

#include "frame/program_state.h"
#include "sheet/formula_code.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet/name_list.h"
#include "sheet/reference_words.h"
#include "sheet/worksheet_settings.h"

namespace clc {
namespace {

constexpr CellRef kOriginA1{0, 0};
CellRef* g_running_macro_cell = nullptr;

void visit(WordPair pair, CellRef origin, PairKind kind, const ReferenceRule& rule) {
    // The destroyed word is also the unset column, so ranges that were never defined are skipped
    // too.
    if (pair.column() != kDestroyedWord) rule(pair, origin, kind);
}

void adjust_graph_ranges(uint8_t* graph, const ReferenceRule& rule) {
    using namespace graph_field;
    for (int r = 0; r < kRangeCount; ++r) adjust_stored_range(WordPair(graph + kRanges + r * kRangeBytes), rule);
}

void adjust_settings_ranges(const ReferenceRule& rule) {
    WorksheetSettings& s = g_worksheet_settings;
    adjust_graph_ranges(s.graph.data(), rule);
    for (Location e : entries(g_named_graphs)) adjust_graph_ranges(entry_data(e), rule);
    for (CellRange* range : {&s.print.range, &s.print.border_rows, &s.print.border_columns, &s.data_table.table,
                             &s.data_table.input_1, &s.data_table.input_2, &s.query.input, &s.query.criterion,
                             &s.query.output, &s.sort_range, &s.primary_key.key, &s.secondary_key.key,
                             &s.fill_range, &s.distribution_values, &s.distribution_bins})
        adjust_stored_range(*range, rule);
    // The pointer may still be set after its macro has ended, so the macro state decides whether
    // it is followed.
    if (g_running_macro_cell && g_program.macro_state != MacroState::Off)
        visit(WordPair(reinterpret_cast<uint8_t*>(&g_running_macro_cell->col)), kOriginA1, PairKind::SingleCell, rule);
}

// WordPair reads the row two bytes after the column, which the cast of the col address above
// relies on.
static_assert(offsetof(CellRef, row) == 2);

}  // namespace

void adjust_stored_range(WordPair first_corner, const ReferenceRule& rule) {
    // A rule may rewrite both corners during this first call, as the rename rule does, so the
    // second call can see changed words.
    visit(first_corner, kOriginA1, PairKind::FirstCorner, rule);
    visit(first_corner.following(), kOriginA1, PairKind::LastCorner, rule);
}

void adjust_formula_references(Location record, const ReferenceRule& rule) {
    const CellRef own = formula_own_cell(record);
    uint8_t* code = formula_code(record);
    // Rules replace words of fixed width, so item positions stay valid while the code changes
    // during the walk.
    for (const CodeItem& item : CodeItems(std::span<const uint8_t>(code, formula_code_length(record)))) {
        uint8_t* operands = code + item.at + 1;
        if (item.op == Op::CELLREF) {
            visit(WordPair(operands), own, PairKind::SingleCell, rule);
        } else if (item.op == Op::RANGEREF) {
            visit(WordPair(operands), own, PairKind::FirstCorner, rule);
            visit(WordPair(operands + 4), own, PairKind::LastCorner, rule);
        }
    }
    request_recalculation(true);
}

void adjust_references(const ReferenceRule& rule) {
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r))
        adjust_formula_references(r, rule);
    adjust_name_ranges(rule);
    adjust_settings_ranges(rule);
}

void set_running_macro_cell(CellRef* cell) { g_running_macro_cell = cell; }

}  // namespace clc
