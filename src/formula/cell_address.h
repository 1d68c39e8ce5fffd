// Cell addresses and ranges as typed in formulas and at range prompts, and
// the address text written back for them.
#pragma once
#include <cstdint>
#include <optional>

#include "sheet/name_list.h"
#include "sheet/cell_ref.h"

namespace clc {

// Receives text one character at a time (the screen, a line buffer, a test).
using TextSink = void (*)(char);

struct AddressRead {
    uint16_t col_word;   // absolute with "$", else relative to the origin
    uint16_t row_word;
    const char* end;
};

// [$]column[$]row, letters in either case, A1 to IV2048. Nothing on failure.
std::optional<AddressRead> read_cell_address(const char* text, CellRef origin);

struct RangeRead {
    CellRange range;     // in reference words; both corners equal for one address
    const char* end;
};

// An address, two addresses joined by one or more ".", or a range name
// (optionally after "$"). A single address must be followed by the end of
// the text, or in a formula by one of kFormulaNameEnds; otherwise the text is
// read as a name. Unknown names and names of undefined ranges fail.
std::optional<RangeRead> read_range(const char* text, CellRef origin, TextContext context);

// One corner: a "$" before each absolute part, relative parts decoded
// against the origin.
void put_cell_address(uint16_t col_word, uint16_t row_word, CellRef origin, TextSink put);

}  // namespace clc
