// The harness's listing of every cell that is not a default blank.
#pragma once
#include <ostream>

namespace clc {

// One line per cell, row by row: ADDR TYPE FMT DATA.
void write_cell_dump(std::ostream& out);

}  // namespace clc
