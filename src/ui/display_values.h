// What the worksheet shows for a cell's number or formula: the value in a
// display format, or the formula's text.
#pragma once
#include <cstdint>

#include "number/extreal.h"
#include "sheet/cell_store.h"

namespace clc {

// The value of an Integer, Number or Formula cell (0 for the others).
ExtReal cell_value(const Cell& cell);

// Writes x in the format code and field width at the output position.
void put_value(const ExtReal& x, uint8_t code, int width);

// Writes a Formula cell's text, at most max_chars characters.
void put_formula_text(Location record, int max_chars);

}  // namespace clc
