/*
 * Holds the text screen as a grid of cells in g_screen and turns it into printable text. The
 * screen_ operations change that one global, clipping runs and rectangles to its edges, so
 * reset_screen must first give it a size. The formatting functions only read the screen passed to
 * them: format_screen prints the characters row by row, and format_screen_detail adds the
 * attributes, marks, cursor and beeps that characters cannot show.
 */
#include "drivers/screen_model.h"

#include <algorithm>
#include <span>

#include "platform/code_page_437.h"

namespace clc {

TextScreen g_screen;

namespace {

bool on_screen(int cell) { return cell >= 0 && cell < static_cast<int>(g_screen.cells.size()); }

// The run is clipped to the screen once, not cell by cell.
template <typename Change>
void for_cells(int count, int cell, Change change) {
    // Reckoned in 64 bits, as cell + count could overflow an int. A run of 5 from cell -2 changes
    // cells 0 to 2; a negative count changes none.
    const int64_t first = std::max<int64_t>(cell, 0);
    const int64_t end = std::min<int64_t>(int64_t{cell} + std::max(count, 0), std::ssize(g_screen.cells));
    if (first >= end) return;
    for (ScreenCell& c : std::span(g_screen.cells).subspan(first, end - first)) change(c);
}

// Replaces the whole cell, so a highlight or emphasis set earlier is lost and has to be set again
// after writing.
void write(ScreenCell& c, uint8_t ch, uint8_t attr) { c = ScreenCell{ch, attr, false, false}; }

// Moves the rectangle's lines one line towards `step` (+1 down, -1 up) and
// blanks the line left free.
void scroll(int first_row, int rows, int first_column, int columns, int step) {
    // The rectangle is clipped first, so lines beyond the screen are neither read nor written, and
    // one that lies wholly outside changes nothing.
    const int top = std::max(first_row, 0);
    const int bottom = std::min(first_row + rows, g_screen.rows) - 1;
    const int left = std::max(first_column, 0);
    const int right = std::min(first_column + columns, g_screen.columns);
    if (top > bottom || left >= right) return;
    auto line = [](int row, int column) { return g_screen.cells.begin() + row * g_screen.columns + column; };
    const int freed = step > 0 ? top : bottom;
    // Starts at the end the lines move towards, so each line is copied before it is overwritten.
    // Scrolling rows 2 to 5 down copies 4 to 5, 3 to 4 and 2 to 3, then blanks row 2. A rectangle
    // of one line is just blanked.
    for (int row = step > 0 ? bottom : top; row != freed; row -= step)
        std::copy(line(row - step, left), line(row - step, right), line(row, left));
    std::fill(line(freed, left), line(freed, right), ScreenCell{});
}

char shown(uint8_t ch) {
    if (ch == 0) return ' ';
    // Bytes above 0x7F pass unchanged, so the result is not plain ASCII.
    if (ch < 0x20 || ch == 0x7F) return '?';
    return static_cast<char>(ch);
}

}  // namespace

bool screen_size_allowed(int columns, int rows) {
    return columns >= kMinColumns && columns <= kMaxColumns && rows >= kMinRows && rows <= kMaxRows;
}

void reset_screen(int columns, int rows) {
    // The cursor row is set to rows, one past the last line, which cursor_visible takes as hidden.
    g_screen = TextScreen{columns, rows, std::vector<ScreenCell>(static_cast<size_t>(columns) * rows), 0, rows, 0};
}

bool cursor_visible(const TextScreen& s) {
    return s.cursor_column >= 0 && s.cursor_column < s.columns && s.cursor_row >= 0 && s.cursor_row < s.rows;
}

void screen_put_char(uint8_t ch, uint8_t attr, int cell) {
    if (on_screen(cell)) write(g_screen.cells[cell], ch, attr);
}

void screen_put_text(const char* text, int count, uint8_t attr, int cell) {
    // Cells are numbered straight through the screen, so text longer than the rest of its row runs
    // on into the next one. Characters before the first or after the last cell are dropped one by
    // one.
    for (int i = 0; i < count; ++i) screen_put_char(static_cast<uint8_t>(text[i]), attr, cell + i);
}

void screen_fill(uint8_t ch, uint8_t attr, int count, int cell) {
    for_cells(count, cell, [&](ScreenCell& c) { write(c, ch, attr); });
}

void screen_set_cursor(int column, int row) {
    g_screen.cursor_column = column;
    g_screen.cursor_row = row;
}

// The kind is not used: the operation itself decides which mark is set, here and in the highlight
// functions.
void screen_emphasis_on(int, int count, int cell) {
    for_cells(count, cell, [](ScreenCell& c) { c.emphasis = true; });
}

void screen_highlight_on(int, int count, int cell) {
    for_cells(count, cell, [](ScreenCell& c) { c.highlight = true; });
}

void screen_highlight_off(int, int count, int cell) {
    for_cells(count, cell, [](ScreenCell& c) { c.highlight = false; });
}

void screen_scroll_down(int first_row, int rows, int first_column, int columns) {
    scroll(first_row, rows, first_column, columns, +1);
}

void screen_scroll_up(int first_row, int rows, int first_column, int columns) {
    scroll(first_row, rows, first_column, columns, -1);
}

void screen_beep() { ++g_screen.beeps; }

std::string screen_row_text(const TextScreen& s, int row, ScreenText form) {
    // The row must be from 0 to rows - 1; it is not checked here.
    const auto cells = std::span(s.cells).subspan(size_t(row) * s.columns, s.columns);
    std::string text;
    if (form == ScreenText::Glyphs) {
        for (const ScreenCell& c : cells) append_utf8(text, kCodePage437[c.ch]);
    } else {
        text.resize(cells.size());
        std::transform(cells.begin(), cells.end(), text.begin(), [](const ScreenCell& c) { return shown(c.ch); });
    }
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string format_screen(const TextScreen& s, std::string_view caption, ScreenText form) {
    std::string out = "--- ";
    out += caption;
    out += '\n';
    for (int row = 0; row < s.rows; ++row) out += screen_row_text(s, row, form) + '\n';
    return out;
}

namespace {

char detail_mark(const ScreenCell& c) {
    // Tested first because each group has ten characters: a highlighted attribute 10 would come
    // out as 'K', which stands for attribute 0 with both marks. Highlighted attribute 2 gives 'C',
    // and with emphasis as well 'M'.
    if (c.attr > 9) return '?';
    if (c.highlight && c.emphasis) return static_cast<char>('K' + c.attr);
    if (c.highlight) return static_cast<char>('A' + c.attr);
    if (c.emphasis) return static_cast<char>('a' + c.attr);
    return static_cast<char>('0' + c.attr);
}

}  // namespace

std::string format_screen_detail(const TextScreen& s) {
    std::string out = "+++ beeps " + std::to_string(s.beeps) + " cursor ";
    out += cursor_visible(s) ? std::to_string(s.cursor_column) + "," + std::to_string(s.cursor_row) : "hidden";
    out += '\n';
    for (int row = 0; row < s.rows; ++row) {
        std::string marks;
        for (int column = 0; column < s.columns; ++column) marks += detail_mark(s.cells[row * s.columns + column]);
        // A row with nothing but 0 marks becomes an empty line and is still printed, so line
        // numbers keep matching screen rows.
        marks.erase(marks.find_last_not_of('0') + 1);
        out += marks + '\n';
    }
    return out;
}

}  // namespace clc
