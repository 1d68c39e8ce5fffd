/*
 * Formats text and numbers and sends them either to the screen drivers or to a memory buffer, as
 * the shared g_output says. The put_ functions end in emit(), which clips the text and advances
 * the column. Choose the destination before the position: switching to a buffer sets the column to
 * 0, and switching to the screen leaves it where it was. The panel functions at the end keep a
 * note that outlives one clearing of the panel.
 */
#include "ui/screen_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "drivers/drivers.h"

namespace clc {

char g_entry_line[kLineBufferSize];
char g_second_line[kLineBufferSize];
OutputState g_output;

namespace {

constexpr std::array<char, kLineBufferSize> kBlanks = [] {
    std::array<char, kLineBufferSize> a{};
    a.fill(' ');
    return a;
}();

// Cells are numbered row by row: with 80 columns, column 5 of row 2 is 165.
int screen_cell(int column, int row) { return row * g_drivers.columns + column; }

bool on_screen(int column, int row) {
    return column >= 0 && column < g_drivers.columns && row >= 0 && row < g_drivers.rows;
}

// Writes count characters at the output position and advances it. On the
// screen the part beyond the right edge is dropped; in a buffer, the part
// beyond its capacity, and the fill count stops there.
void emit(const char* text, int count) {
    if (count <= 0) return;
    OutputState& o = g_output;
    if (o.buffer) {
        int room = std::max(0, o.capacity - o.column);
        int n = std::min(count, room);
        // No NUL is written, so a caller that needs a terminated string has to add it.
        std::copy_n(text, n, o.buffer + o.column);
        o.column += n;
        return;
    }
    // Text starting left of the screen loses its head: 10 characters at column -3 draw the last 7
    // from column 0 and leave the position at 7.
    int first = std::max(o.column, 0);
    int last = std::min(o.column + count, g_drivers.columns);
    if (last > first && on_screen(first, o.row))
        td_put_text(text + (first - o.column), last - first, o.attribute, screen_cell(first, o.row));
    // Advances by the full count even where text was cut off, so what follows keeps its proper
    // place.
    o.column += count;
}

void emit_unsigned(uint32_t value) {
    // Ten digits hold the largest value, 4294967295. They are filled from the right, and the loop
    // runs at least once so that 0 gives "0".
    char digits[10];
    int n = 0;
    do {
        digits[sizeof digits - 1 - n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    emit(digits + sizeof digits - n, n);
}

}  // namespace

void reset_output() { g_output = {}; }

void set_output_position(int column, int row) {
    // A buffer column is held within 0 to capacity because emit() writes from it directly; a
    // screen column may lie outside, as emit() clips it.
    g_output.column = g_output.buffer ? std::clamp(column, 0, g_output.capacity) : column;
    g_output.row = row;
}

OutputPosition output_position() { return {g_output.column, g_output.row}; }

void set_attribute(uint8_t attribute) { g_output.attribute = attribute; }

void set_cursor(int column, int row) { td_set_cursor(column, row); }

// Hides the cursor by placing it on the row just below the last one.
void hide_cursor() { td_set_cursor(0, g_drivers.rows); }

void output_to_line_buffer(LineBuffer which) {
    output_to_buffer(which == LineBuffer::Entry ? g_entry_line : g_second_line, kLineBufferSize);
}

void output_to_buffer(char* start, int capacity) {
    g_output.buffer = start;
    g_output.capacity = capacity;
    g_output.column = 0;
}

void output_to_screen() {
    g_output.buffer = nullptr;
    g_output.capacity = 0;
}

bool output_is_screen() { return g_output.buffer == nullptr; }

void put_char(char ch) { emit(&ch, 1); }

void put_text(std::string_view text) {
    // Stops at the first NUL. Without one, find() gives the largest size_t value, so the full size
    // is used.
    emit(text.data(), static_cast<int>(std::min(text.find('\0'), text.size())));
}

void put_text_max(std::string_view text, int n) {
    put_text(text.substr(0, static_cast<size_t>(std::max(n, 0))));
}

void put_blanks(int n) {
    while (n > 0) {
        int chunk = std::min(n, kLineBufferSize);
        emit(kBlanks.data(), chunk);
        n -= chunk;
    }
}

void put_column_name(int column) {
    char name[2];
    int n = 0;
    // Two letters reach column 701. Column 25 is "Z", 26 is "AA", and 255 is "IV" (255 / 26 - 1 =
    // 8, 255 % 26 = 21).
    if (column >= 26) name[n++] = static_cast<char>('A' + column / 26 - 1);
    name[n++] = static_cast<char>('A' + column % 26);
    emit(name, n);
}

void put_decimal(uint16_t value) { emit_unsigned(value); }

void put_signed_decimal(int16_t value) {
    if (value < 0) put_char('-');
    // Widened before the sign changes, because 32768, the magnitude of -32768, does not fit in 16
    // bits.
    emit_unsigned(static_cast<uint32_t>(value < 0 ? -static_cast<int32_t>(value) : value));
}

void put_decimal32(uint32_t value) { emit_unsigned(value); }

void clear_to_end_of_line() {
    OutputState& o = g_output;
    if (o.buffer) {
        // A buffer is padded up to the screen width or its capacity, whichever is less. The output
        // position stays put, on the screen as well.
        int end = std::min(g_drivers.columns, o.capacity);
        if (o.column < end) std::fill(o.buffer + o.column, o.buffer + end, ' ');
        return;
    }
    int first = std::max(o.column, 0);
    if (first < g_drivers.columns && on_screen(first, o.row))
        td_fill(g_drivers.columns - first, screen_cell(first, o.row));
}

void clear_lines(int first_row, int count) {
    first_row = std::max(first_row, 0);
    count = std::min(count, g_drivers.rows - first_row);
    if (count > 0) td_fill(count * g_drivers.columns, screen_cell(0, first_row));
}

namespace {

std::string g_panel_note;   // kept through the next clear of the panel

void put_panel_note() {
    ScreenOutputScope screen;
    set_output_position(0, g_drivers.rows - 1);
    put_text_max(g_panel_note, g_drivers.columns / 2);
}

}  // namespace

// The left half of the bottom row is cleared too, which is where the note stands. A pending note
// is therefore drawn again after the clearing and then forgotten, so the next call removes it.
void clear_panel() {
    clear_lines(kPromptRow, kPanelThirdRow - kPromptRow + 1);
    td_fill(g_drivers.columns / 2, screen_cell(0, g_drivers.rows - 1));
    if (g_panel_note.empty()) return;
    put_panel_note();
    g_panel_note.clear();
}

void show_panel_note(std::string_view note) {
    g_panel_note = note;
    put_panel_note();
}

void clear_screen() {
    for (int row = 0; row < g_drivers.rows; ++row) td_fill(g_drivers.columns, screen_cell(0, row));
}

}  // namespace clc
