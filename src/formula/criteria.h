// Criteria over the records of a data range: the input range's first row
// holds field names, every row below it is a record. A criterion range has
// field names in its first row and conditions below; conditions in one row
// must all hold (AND), one matching row is enough (OR). /Data Query and the
// database @functions share this.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "sheet/cell_ref.h"

namespace clc {

inline constexpr int kMaxFieldPairs = 32;
inline constexpr uint16_t kNoMatch = 0xFFFF;

// An input column and the column of another range holding the same field name.
struct FieldPair {
    uint16_t input_col;
    uint16_t other_col;
};

struct FieldPairs {
    std::array<FieldPair, kMaxFieldPairs> pairs{};
    int count = 0;
};

// Pairs every input column whose name cell is a label with the first column
// of other's first row holding the same name (case ignored); other columns
// take no part. A 33rd pair is "Too many fields (32 max)".
FieldPairs build_field_pairs(const CellRange& input, const CellRange& other);

struct Criteria {
    CellRange input;
    CellRange criterion;
    FieldPairs pairs;
};

// Empty when either range is undefined.
std::optional<Criteria> prepare_criteria(const CellRange& input, const CellRange& criterion);

// Whether the record in `row` satisfies the criteria.
bool record_matches(const Criteria& criteria, uint16_t row);

// The first matching record row below `row`, or above it (the field-name row
// excluded); kNoMatch when there is none.
uint16_t next_match(const Criteria& criteria, uint16_t row);
uint16_t previous_match(const Criteria& criteria, uint16_t row);

}  // namespace clc
