/*
 * Writes a cell's number in a display format, or a formula's text, at the current output position.
 * Numbers are formatted into a local field first, while formula text goes out character by
 * character through put_limited, which counts down the shared g_text_room.
 */
#include "ui/display_values.h"

#include <algorithm>
#include <array>
#include <span>

#include "formula/unparser.h"
#include "number/format.h"
#include "sheet/formula_record.h"
#include "ui/screen_output.h"

namespace clc {

ExtReal cell_value(const Cell& cell) {
    switch (cell.type) {
        case CellType::Integer:
            return from_int(cell.integer);
        case CellType::Number:
        case CellType::Formula:   // a formula record starts with its last value
            return from_stored(read_stored(cell.block));
        default:
            return kZero;
    }
}

void put_value(const ExtReal& x, uint8_t code, int width) {
    std::array<char, kLineBufferSize + kRenderedMax + 1> field;
    // Keeps the width within what the local field is sized for; a negative width becomes 0.
    width = std::clamp(width, 0, kLineBufferSize);
    int length = format_real(x, code, width, field);
    put_text_max({field.data(), static_cast<size_t>(length)}, length);
}

namespace {

int g_text_room = 0;   // characters the formula text may still take

void put_limited(char ch) {
    // The unparser runs to its end, and characters beyond the limit are dropped: with room for 3,
    // A1+B2 shows as A1+.
    if (g_text_room <= 0) return;
    --g_text_room;
    put_char(ch);
}

}  // namespace

void put_formula_text(Location record, int max_chars) {
    g_text_room = max_chars;
    std::span<const uint8_t> code(formula_code(record), formula_code_length(record));
    unparse_formula(code, formula_own_cell(record), true, put_limited);
}

}  // namespace clc
