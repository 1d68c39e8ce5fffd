// The order of cell entries that Sort uses for keys and Unique for telling
// records apart: blank < label < value; labels by their bytes after the
// prefix (capitals first, a prefix of a text before it), values by compare
// (NA below every number, ERR above).
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

// -1, 0 or +1 for the entry of a against that of b.
int compare_entries(CellRef a, CellRef b);

}  // namespace clc
