// Drawing the worksheet: the cell line of the control panel, the windows,
// their rows and cells, the pointer highlight and one-row scrolling.
#pragma once
#include "sheet/cell_ref.h"
#include "ui/display_window.h"

namespace clc {

// Where a worksheet cell appears in a window: its screen column, displayed
// width (0 when its column is not shown) and screen row.
struct CellPlace {
    int column = 0;
    int width = 0;
    int row = 0;
};

// A highlighted screen rectangle; none after a full redraw.
struct ScreenRect {
    bool none = true;
    int first_column = 0;
    int last_column = 0;
    int first_row = 0;
    int last_row = 0;
};

extern ScreenRect g_highlight;

// One call per main-loop iteration and after scrolling commands.
void update_screen();

// Row 0: address, format indicator, "U " and contents of the pointer's cell.
void draw_cell_line();
// The same text for any cell at the output position (also used for printing).
void put_cell_line(CellRef cell);

void draw_window(const DisplayWindow& w);
void draw_row(const DisplayWindow& w, int display_row_index);

// Draws a non-blank cell at the output position in width `width`; a
// left-aligned label runs on up to `right_edge` (an output column).
void draw_cell(const DisplayWindow& w, CellRef cell, int width, int right_edge);

CellPlace cell_screen_rect(const DisplayWindow& w, CellRef cell);

// Highlights the rectangle from corner a to corner b of the current window,
// changing only the cells that differ from the previous highlight.
void highlight_cells(CellRef a, CellRef b);
void highlight_pointer();
// Removes the highlight from the screen and forgets it.
void remove_highlight();

// Scroll the current window (and with a synchronised vertical split the
// other one) by one row, drawing only the row that comes into view.
void scroll_one_row_up();
void scroll_one_row_down();

}  // namespace clc
