// The two display windows onto the worksheet, which one is current, the
// split and synchronisation, and the rules that keep the pointer in view.
#pragma once
#include <array>
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

inline constexpr uint8_t kDefaultGlobalFormat = 0x71;   // General
inline constexpr uint16_t kDefaultColumnWidth = 9;
inline constexpr int kMinColumnWidth = 1;
inline constexpr int kMaxColumnWidth = 72;
inline constexpr int kRowNumberWidth = 4;     // the row-number area left of the cells
inline constexpr int kWorksheetAreaRow = 3;   // window 1's border; the panel lies above
inline constexpr int kFirstWindowRow = 4;     // window 1's first cell row
inline constexpr int kSideColumns = 8;        // row numbers at the left, four spare at the right

// One window's record. The field order and widths are those of the window
// record in worksheet files: fifteen 16-bit words, then the width table.
struct DisplayWindow {
    uint16_t pointer_column = 0;
    uint16_t pointer_row = 0;
    uint16_t global_format = kDefaultGlobalFormat;   // format byte in the low byte
    uint16_t global_width = kDefaultColumnWidth;     // 1 .. 72
    uint16_t visible_columns = 0;   // display columns that fit (computed)
    uint16_t visible_rows = 0;      // screen rows of the window
    uint16_t left_column = 0;       // first scrolling column shown
    uint16_t top_row = 0;           // first scrolling row shown
    uint16_t title_columns = 0;
    uint16_t title_rows = 0;
    uint16_t first_title_column = 0;
    uint16_t first_title_row = 0;
    uint16_t screen_column = kRowNumberWidth;   // first cell column on the screen
    uint16_t screen_row = kFirstWindowRow;      // first cell row; the border is above it
    uint16_t width = 0;             // screen columns available for cells
    std::array<uint8_t, kColumns> column_widths{};   // 0: the global width
};
static_assert(sizeof(DisplayWindow) == 286);

enum class Split : uint8_t { None = 0, Vertical = 1, Horizontal = 0xFF };

struct WindowState {
    std::array<DisplayWindow, 2> windows{};
    int current = 0;            // index of the current window
    Split split = Split::None;
    bool synchronised = true;
};

extern WindowState g_windows;

inline DisplayWindow& current_window() { return g_windows.windows[g_windows.current]; }
inline DisplayWindow& other_window() { return g_windows.windows[1 - g_windows.current]; }
inline bool screen_is_split() { return g_windows.split != Split::None; }

// Reset state of the windows (worksheet reset): window 1 current at A1,
// General, width 9, no column widths, alone over the whole worksheet area,
// synchronisation on; the area is cleared and redraw_all set.
void reset_display();

// A window alone over the whole worksheet area (screen placement only).
void fill_worksheet_area(DisplayWindow& w);
// Blanks screen rows 3 to rows-2: the windows and their borders.
void clear_worksheet_area();

// The column's own width, or the global width when its byte is 0.
int column_width(const DisplayWindow& w, int column);

// The format code a cell shows in: its own, or the window's global format.
uint8_t display_format(const DisplayWindow& w, uint8_t format_byte);

// Worksheet column (row) shown in display column (row) i: titles first.
int display_column(const DisplayWindow& w, int i);
int display_row(const DisplayWindow& w, int i);

// Scrolling columns (rows) shown: visible minus titles.
int scrolling_columns(const DisplayWindow& w);
int scrolling_rows(const DisplayWindow& w);

void compute_visible_columns(DisplayWindow& w);

// The column-width tables of both windows follow inserted or deleted
// columns (inserted ones and those freed at the end take the global width);
// the layout is computed again and the whole worksheet redrawn.
void insert_column_widths(int first, int count);
void delete_column_widths(int first, int count);

// Moves the window's scroll origin so that its pointer is shown; sets
// redraw_all when it moves.
void scroll_into_view(DisplayWindow& w);

// With a split and synchronisation on, makes the other window follow the
// current one.
void sync_windows();

}  // namespace clc
