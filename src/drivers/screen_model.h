// What the text display shows: one record per character cell, the cursor and
// the beeps. The terminal backend draws it at each update; the harness is it.
// Positions are cell numbers (row * columns + column); writes, marks and
// scrolls outside the screen are dropped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clc {

// Sizes a text display accepts: the program's layout needs 80 x 25, and its
// 242-byte line buffers bound the width.
inline constexpr int kMinColumns = 80;
inline constexpr int kMinRows = 25;
inline constexpr int kMaxColumns = 240;
inline constexpr int kMaxRows = 200;

bool screen_size_allowed(int columns, int rows);

struct ScreenCell {
    uint8_t ch = ' ';
    uint8_t attr = 0;         // 0 normal, 1 highlighted, 2 unprotected, 9 WAIT
    bool highlight = false;   // kind 1: the pointers, shown reversed
    bool emphasis = false;    // kind 2: help topic names
};

struct TextScreen {
    int columns = 0;
    int rows = 0;
    std::vector<ScreenCell> cells;
    int cursor_column = 0;    // outside the screen: hidden
    int cursor_row = 0;
    int beeps = 0;
};

extern TextScreen g_screen;

// A blank screen of that size, cursor hidden, no beeps.
void reset_screen(int columns, int rows);
bool cursor_visible(const TextScreen& screen);

// The text-display operations on g_screen. Writing a cell replaces its
// highlight and emphasis; highlight_off leaves emphasis in place.
void screen_put_char(uint8_t ch, uint8_t attr, int cell);
void screen_put_text(const char* text, int count, uint8_t attr, int cell);
void screen_fill(uint8_t ch, uint8_t attr, int count, int cell);
void screen_set_cursor(int column, int row);
void screen_emphasis_on(int kind, int count, int cell);
void screen_highlight_on(int kind, int count, int cell);
void screen_highlight_off(int kind, int count, int cell);
void screen_scroll_down(int first_row, int rows, int first_column, int columns);
void screen_scroll_up(int first_row, int rows, int first_column, int columns);
void screen_beep();

// Bytes: the screen's own bytes, NUL as a blank and other control bytes as
// '?', so that a row stays one line. Glyphs: every byte as its code page 437
// glyph in UTF-8, as the terminal shows it.
enum class ScreenText : bool { Bytes, Glyphs };

// One row's characters, trailing blanks removed.
std::string screen_row_text(const TextScreen& screen, int row, ScreenText form = ScreenText::Bytes);

// "--- " and the caption on one line, then every row.
std::string format_screen(const TextScreen& screen, std::string_view caption, ScreenText form = ScreenText::Bytes);

// What the characters do not show, as a block to print after them:
//   +++ beeps N cursor C,R        (or "cursor hidden"; N counts from start-up)
// then one line per row, one character per cell, trailing 0s removed:
//   0-9 the attribute; A-J the attribute 0-9 under the highlight;
//   a-j under the emphasis; K-T under both; ? any other attribute.
std::string format_screen_detail(const TextScreen& screen);

}  // namespace clc
