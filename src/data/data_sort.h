// /Data Sort: the rows of the data range reordered by a primary key column
// and, for ties, a secondary one, key cells in the order of entry_order.h;
// the sort is not stable. Whole slots are exchanged, so formulas keep their
// references as written: a relative reference now counts from the
// formula's new row.
#pragma once
#include <cstdint>

#include "sheet/worksheet_settings.h"

namespace clc {

inline constexpr uint8_t kAscending = 0xFF;
inline constexpr uint8_t kDescending = 0x00;

// The data range and primary key must be set (the caller beeps otherwise);
// a key column outside the range's columns is "Key column outside of sort
// range", before anything moves. An unset secondary key takes no part.
void sort_data_range(const CellRange& range, const SortKey& primary, const SortKey& secondary);

}  // namespace clc
