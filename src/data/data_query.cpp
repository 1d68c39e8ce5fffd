/*
 * Copies or removes the records of an input range that meet the criteria. Both commands prepare
 * the criteria first and give up with false if that fails, before any cell or the last-query mark
 * is changed. They then walk the matches with next_match, handing back a row to get the next match
 * below it. Extract writes into the output area, while delete shrinks the input range during the
 * walk and has to keep the criteria in step with it.
 */
#include "data/data_query.h"

#include "data/entry_order.h"
#include "data/value_copy.h"
#include "formula/criteria.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "number/format_code.h"
#include "sheet/cell_store.h"
#include "sheet/structural_edits.h"

namespace clc {
namespace {

inline constexpr uint16_t kLastRow = kRows - 1;

// The output range less its names; a one-row range reaches the last row.
CellRange output_area(const CellRange& output) {
    // Rows 4 to 10 give an area of 5 to 10, and row 4 alone gives 5 to kLastRow. A single row at
    // kLastRow gives a first row beyond the last, the empty area that clear_output_area tests for.
    const uint16_t last = output.first_row == output.last_row ? kLastRow : output.last_row;
    return {output.first_col, static_cast<uint16_t>(output.first_row + 1), output.last_col, last};
}

void clear_output_area(const CellRange& area) {
    if (area.first_row > area.last_row) return;
    for_each_cell(area, CellOrder::Columnwise, [](CellRef cell, const Cell& c) {
        erase_cell(cell);
        // The display format falls back to the default, but the cell's protection bit is carried
        // over.
        set_cell_format(cell, static_cast<uint8_t>(kFormatDefault | (c.format & kProtectionBit)));
    });
}

bool already_written(const FieldPairs& pairs, uint16_t record, uint16_t first_out, uint16_t next_out) {
    for (uint16_t out = first_out; out < next_out; ++out) {
        bool equal = true;
        // Compares the record in the input columns with a written row in the paired output
        // columns, stopping at the first field that differs. Input fields without a pair do not
        // count towards equality.
        for (int i = 0; i < pairs.count && equal; ++i)
            equal = compare_entries({pairs.pairs[i].input_col, record}, {pairs.pairs[i].other_col, out}) == 0;
        if (equal) return true;
    }
    return false;
}

void erase_record(const CellRange& input, uint16_t row) {
    erase_range({input.first_col, row, input.last_col, row});
    request_recalculation(false);   // erasing a formula asks for the sort itself
}

}  // namespace

bool extract_records(QuerySettings& query, bool unique) {
    if (!query.output.is_set()) return false;
    const std::optional<Criteria> criteria = prepare_criteria(query.input, query.criterion);
    if (!criteria) return false;
    query.last_query = unique ? LastQuery::Unique : LastQuery::Extract;
    const CellRange area = output_area(query.output);
    clear_output_area(area);
    const FieldPairs pairs = build_field_pairs(query.input, query.output);
    uint32_t out = area.first_row;
    for (uint16_t r = next_match(*criteria, query.input.first_row); r != kNoMatch; r = next_match(*criteria, r)) {
        // Tested before the copy, so nothing is written below the area. The loop relies on
        // report_error not returning.
        if (out > area.last_row) report_error(Err::TooManyRecords);
        // A skipped duplicate does not advance out, so the written rows stay contiguous and the
        // scan covers exactly those from first_row up to out.
        if (unique && already_written(pairs, r, area.first_row, static_cast<uint16_t>(out))) continue;
        for (int i = 0; i < pairs.count; ++i)
            copy_as_value({pairs.pairs[i].input_col, r}, {pairs.pairs[i].other_col, static_cast<uint16_t>(out)});
        ++out;
    }
    request_recalculation(false);
    return true;
}

bool delete_records(QuerySettings& query) {
    std::optional<Criteria> criteria = prepare_criteria(query.input, query.criterion);
    if (!criteria) return false;
    query.last_query = LastQuery::Delete;
    // A reference, not a copy: the corner that move_block adjusts is the one read on the next
    // pass.
    CellRange& input = query.input;
    uint16_t r = next_match(*criteria, input.first_row);
    while (r != kNoMatch) {
        // The last record has nothing below it to move up, so it is erased and the range shortened
        // by hand.
        if (r == input.last_row) {
            erase_record(input, r);
            --input.last_row;
            break;
        }
        // The records below move up over this one and references follow them,
        // the input range's last corner among them.
        move_block({input.first_col, static_cast<uint16_t>(r + 1), input.last_col, input.last_row},
                   {input.first_col, r}, true);
        // The criteria hold their own copy of the input range, which would otherwise still reach
        // to the old last row.
        criteria->input = input;
        // Another record now sits in row r, so the search resumes from r - 1 to test it too. If
        // rows 3 and 4 both match, removing 3 brings the second one to row 3.
        r = next_match(*criteria, static_cast<uint16_t>(r - 1));
    }
    return true;
}

}  // namespace clc
