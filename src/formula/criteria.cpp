/*
 * Selects the records of an input range that satisfy a criterion range and steps through them in
 * either direction. Columns are paired by field name once, when the criteria are prepared; a
 * search then tests row after row, trying the criterion rows until every pair of one of them
 * holds. Cells are read afresh at each test and only the pairing is kept, so changed field names
 * need newly prepared criteria. Formula conditions run on the evaluator's shared number stack,
 * above whatever the caller has there.
 */
#include "formula/criteria.h"

#include <algorithm>
#include <string_view>

#include "formula/evaluator.h"
#include "sheet/reference_words.h"
#include "frame/error.h"
#include "platform/code_page_437.h"
#include "sheet/cell_store.h"

namespace clc {
namespace {

// Outside the table: a blank.
CellSlot slot_at(CellRef cell) {
    CellSlot slot;
    get_slot(cell, slot);
    return slot;
}

// A label's text after its prefix character.
std::string_view label_body(const CellSlot& label) {
    std::string_view text = label_text(label.block());
    if (!text.empty()) text.remove_prefix(1);
    return text;
}

bool same_field_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upper_case(x) == upper_case(y); });
}

// "?" takes any one character, "*" the rest of the text; anything else must
// be the text's next character, case counting. A leading "~" negates.
bool pattern_matches(std::string_view pattern, std::string_view text) {
    const bool negated = !pattern.empty() && pattern.front() == '~';
    if (negated) pattern.remove_prefix(1);
    bool matched = true;
    size_t i = 0;
    for (; i < pattern.size(); ++i) {
        // Whatever follows the star is ignored: "a*z" matches "abc".
        if (pattern[i] == '*') break;
        if (i >= text.size() || (pattern[i] != '?' && pattern[i] != text[i])) {
            matched = false;
            break;
        }
    }
    // Without a star the lengths must agree too, so "ab" does not match "abc".
    if (matched && i == pattern.size()) matched = i == text.size();
    return matched != negated;
}

// A criterion formula is written for the first record, so it is evaluated
// shifted down by the distance of the record under test from the first.
CellRef formula_position(const Criteria& c, uint16_t col, uint16_t criterion_row, uint16_t record_row) {
    // With names in row 0, a formula in criterion row 20 runs at row 20 for record row 1 and at
    // row 23 for record row 4.
    const int first_record = c.input.first_row + 1;
    return {col, uint16_t((criterion_row + record_row - first_record) & kRowMask)};
}

// ERR counts as false and NA as true.
bool is_true(const ExtReal& x) { return is_na(x) || (!is_err(x) && !is_range_item(x) && !is_zero(x)); }

bool pair_matches(const Criteria& c, const FieldPair& pair, uint16_t criterion_row, uint16_t record_row) {
    const CellSlot condition = slot_at({pair.other_col, criterion_row});
    const CellRef field{pair.input_col, record_row};
    switch (condition.type()) {
    case CellType::Blank: return true;
    case CellType::Label: {
        const CellSlot value = slot_at(field);
        // A field that is not a label fails even a negated pattern: "~abc" does not select a
        // number or a blank.
        return value.type() == CellType::Label && pattern_matches(label_body(condition), label_body(value));
    }
    case CellType::Integer:
    case CellType::Number: return compare(cell_real(field), slot_value(condition)) == 0;
    case CellType::Formula:
        // The formula's own result decides; the paired field is not compared with it.
        return is_true(formula_value_at(condition.block(), formula_position(c, pair.other_col, criterion_row, record_row)));
    }
    return false;
}

bool row_matches(const Criteria& c, uint16_t criterion_row, uint16_t record_row) {
    // A criterion row whose paired cells are all blank, or criteria with no pairs at all, accepts
    // every record.
    for (int i = 0; i < c.pairs.count; ++i)
        if (!pair_matches(c, c.pairs.pairs[i], criterion_row, record_row)) return false;
    return true;
}

}  // namespace

FieldPairs build_field_pairs(const CellRange& input, const CellRange& other) {
    FieldPairs result;
    for (uint32_t col = input.first_col; col <= input.last_col; ++col) {
        const CellSlot name = slot_at({uint16_t(col), input.first_row});
        if (name.type() != CellType::Label) continue;
        for (uint32_t other_col = other.first_col; other_col <= other.last_col; ++other_col) {
            const CellSlot candidate = slot_at({uint16_t(other_col), other.first_row});
            if (candidate.type() != CellType::Label || !same_field_name(label_body(name), label_body(candidate))) continue;
            // The store below relies on this call not returning, as the array is full.
            if (result.count == kMaxFieldPairs) report_error(Err::TooManyFields);
            result.pairs[result.count++] = {uint16_t(col), uint16_t(other_col)};
            break;
        }
    }
    return result;
}

std::optional<Criteria> prepare_criteria(const CellRange& input, const CellRange& criterion) {
    if (!input.is_set() || !criterion.is_set()) return std::nullopt;
    return Criteria{input, criterion, build_field_pairs(input, criterion)};
}

bool record_matches(const Criteria& c, uint16_t row) {
    // A criterion range of the name row alone has no conditions to try and selects nothing.
    for (uint32_t q = c.criterion.first_row + 1u; q <= c.criterion.last_row; ++q)
        if (row_matches(c, uint16_t(q), row)) return true;
    return false;
}

uint16_t next_match(const Criteria& c, uint16_t row) {
    // The sum is 32 bits wide, so row 0xFFFF gives 65536 and ends the search instead of wrapping
    // to 0.
    for (uint32_t r = std::max<uint32_t>(row, c.input.first_row) + 1; r <= c.input.last_row; ++r)
        if (record_matches(c, uint16_t(r))) return uint16_t(r);
    return kNoMatch;
}

uint16_t previous_match(const Criteria& c, uint16_t row) {
    // For input rows 0 to 10, row 0xFFFF is cut to 11 and the search starts at 10. The signed
    // index lets row 0 give -1 and find nothing.
    for (int r = std::min<int>(row, c.input.last_row + 1) - 1; r > c.input.first_row; --r)
        if (record_matches(c, uint16_t(r))) return uint16_t(r);
    return kNoMatch;
}

}  // namespace clc
