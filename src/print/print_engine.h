// The print engine: a range turned into lines built the way cells are drawn
// on the screen, cut into bands of columns that fit between the margins,
// with border rows and columns repeated, counted into pages with top and
// bottom margins, header and footer. Pages are counted lines; there is no
// form feed. Lines go out through the file layer's output channel.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

// Columns (rows) first..last printed left of (above) the range; none when
// not set.
struct BorderSpan {
    bool set = false;
    uint16_t first = 0;
    uint16_t last = 0;
};

struct PrintBorders {
    BorderSpan columns;
    BorderSpan rows;
};

// Go: beeps when there is no print range; otherwise shows WAIT, sends the
// setup string to a printer and prints the range with the borders of the
// print settings.
void print_go();

// Prints the range in the job's content mode. The page is not finished at
// the end, so the next job goes on on the same page.
void print_range(const CellRange& range, const PrintBorders& borders);

// Line: one empty line, then the end-of-page test.
void blank_line();

// Page: one empty line, then empty lines until the page has ended.
void finish_page();

}  // namespace clc
