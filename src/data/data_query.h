// /Data Query over the records of the input range: copying the matching
// ones to the output range (Extract, Unique), removing them (Delete) and
// showing them one by one (Find, in find_mode.h). Each records itself as
// the last query, for the QUERY key to repeat.
#pragma once
#include <cstdint>

#include "sheet/worksheet_settings.h"

namespace clc {

namespace LastQuery {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Find = 1;
inline constexpr uint8_t Extract = 2;
inline constexpr uint8_t Delete = 3;
inline constexpr uint8_t Unique = 4;
}  // namespace LastQuery

// Erases the output area (the output range below its names, down to the
// last worksheet row when the range is one row) and copies the paired
// fields of each matching record into it, formulas as their values; with
// unique, a record equal to one already written on every output field is
// skipped. A full area is "Too many records for output range", the records
// written staying. False, nothing done, when a range is not set.
bool extract_records(QuerySettings& query, bool unique);

// Removes the matching records: the records below move up over each, and
// the input range loses a row. False, nothing done, when the input or
// criterion range is not set.
bool delete_records(QuerySettings& query);

}  // namespace clc
