// A new worksheet without the screen: what the program, the file tests,
// the fuzz targets and the benchmarks all start from.
#pragma once

namespace clc {

// Erases the cells, the formula list and the recalculation settings, turns
// protection off, and resets the entry settings and the settings records
// (print margins and setup string from the configured defaults).
void reset_worksheet_model();

}  // namespace clc
