// A new worksheet without the screen: what the program, the file tests,
// the fuzz targets and the benchmarks all start from.
#pragma once
#include <cstdint>

namespace clc {

// Erases the cells, the formula list and the recalculation settings, turns
// protection off, and resets the entry settings and the settings records
// (print margins and setup string from the configured defaults).
void reset_worksheet_model();

// A worksheet just erased with no screen behind it, in memory_bytes of
// worksheet memory and with the built-in default settings: what clc-convert
// and the fuzz targets start from.
void reset_headless_worksheet(uint32_t memory_bytes);

}  // namespace clc
