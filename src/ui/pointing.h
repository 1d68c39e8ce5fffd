// POINT mode: the cell pointer picks a cell or a range, "." anchors and
// walks the corners, ABS chooses which coordinates are absolute, and the
// range is shown highlighted with its address at the output position.
// Whatever ends it, the pointer, the current window and the scroll position
// come back as they were.
#pragma once
#include "formula/cell_address.h"
#include "sheet/cell_ref.h"
#include "ui/key_codes.h"

namespace clc {

// "$IV$2048..$IV$2048": the longest address text.
inline constexpr int kMaxRangeText = 18;

struct PointResult {
    KeyCode key = Key::Esc;   // the key that ended POINT mode
    bool anchored = false;    // a range was meant, not only a cell
};

// Runs POINT mode, beginning with `first_key` unless it is Key::None.
// `from_record` starts from the record's corners (anchored when they
// differ), the pointer on the second; otherwise from the pointer, anchored
// as asked. The record ends holding the corners in the word forms chosen
// with ABS, relative ones counted from the pointer.
PointResult point(CellRange& record, KeyCode first_key, bool anchored, bool from_record);

// The address text of a record whose relative words count from origin:
// one corner when `single`, else both joined by ".."; "ERR" when a corner
// is none.
void put_range_text(const CellRange& record, CellRef origin, bool single, TextSink put);

// Pointing from a formula being typed (the line editor's hook): POINT mode
// from `first_key`, unanchored. Unless it ends with ESC, the address text
// of what was pointed at is left NUL-terminated in g_second_line.
KeyCode point_in_formula(KeyCode first_key);

}  // namespace clc
