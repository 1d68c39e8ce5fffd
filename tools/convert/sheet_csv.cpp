/*
 * Moves cell contents between the global worksheet and CSV text. On the way out, worksheet_to_csv
 * finds the filled rectangle and cell_field turns each cell into a field according to its type and
 * the options. On the way in, parse_csv hands over one field at a time and store_field puts it
 * straight into its cell. Both directions share reads_as_number, so that a label which looks like
 * a number is quoted when written and stays a label when read.
 */
#include "convert/sheet_csv.h"

#include <bit>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "convert/csv.h"
#include "files/worksheet_records.h"
#include "formula/unparser.h"
#include "frame/error.h"
#include "number/cell_number.h"
#include "number/extreal.h"
#include "number/format.h"
#include "number/format_code.h"
#include "number/number_stack.h"
#include "platform/code_page_437.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "ui/display_values.h"
#include "ui/display_window.h"
#include "ui/screen_output.h"

namespace clc::convert {
namespace {

constexpr char kLabelPrefix = '\'';
// What a label cell holds after its prefix, its NUL left out.
constexpr size_t kMaxLabelText = kMaxLabelCellBytes - kCellPrefixBytes - 2;

// A stored double with the special exponent is ERR, or NA with the sign set.
std::string stored_number_text(uint64_t bits) {
    // The special values are picked out before to_chars, which would otherwise write the double's
    // own form instead of the words.
    const ExtReal x = from_stored(bits);
    if (is_special(x)) return is_na(x) ? "NA" : "ERR";
    char digits[32];
    // Without a precision, to_chars gives the shortest digits that read back to the same double,
    // 0.1 rather than 0.1000000000000000056. Such text is at most 24 characters, so the array has
    // room.
    const auto end = std::to_chars(std::begin(digits), std::end(digits), std::bit_cast<double>(bits)).ptr;
    return std::string(digits, end);
}

// collect receives only a character, so the text gathers in this global. formula_text clears it
// first and returns a copy, which a later call cannot change.
std::string g_formula_text;
void collect(char c) { g_formula_text += c; }

std::string formula_text(Location record) {
    g_formula_text.clear();
    unparse_formula({formula_code(record), formula_code_length(record)}, formula_own_cell(record), true, collect);
    return g_formula_text;
}

std::string displayed_value(const Cell& cell, CellRef at) {
    const DisplayWindow& w = g_windows.windows[0];
    const uint8_t code = display_format(w, cell.format);
    if (cell.type == CellType::Formula && code == kFormatText) return formula_text(cell.block);
    std::array<char, kLineBufferSize + kRenderedMax + 1> field;
    const int length = format_real(cell_value(cell), code, column_width(w, at.col), field);
    std::string_view text(field.data(), static_cast<size_t>(length));
    // The formatted number can carry blanks around it for the column's width; they are trimmed
    // here, and a field of nothing but blanks becomes an empty one.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// An unquoted field the program would take for the number it reads as.
bool reads_as_number(std::string_view text, double& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used, so 12abc is no number, nor are +5 or a number after a blank,
    // which from_chars does not accept. It does read inf and nan, which isfinite refuses, and
    // 1e999 fails as out of range.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string cell_field(CellRef at, const CsvOptions& options) {
    const Cell cell = get_cell(at);
    switch (cell.type) {
        case CellType::Blank:
            return {};
        case CellType::Label: {
            const std::string text = utf8_from_code_page_437(label_text(cell.block).substr(1), ControlBytes::Raw);
            double ignored;
            // An empty label has to be written as "" because an unquoted empty field makes no cell
            // when read.
            return csv_field(text, text.empty() || reads_as_number(text, ignored));
        }
        case CellType::Formula:
            // Tested before `displayed`, so with both options set a formula cell gives its text
            // and the other numbers their displayed form.
            if (options.formulas) return csv_field(formula_text(cell.block));
            [[fallthrough]];
        case CellType::Integer:
        case CellType::Number:
            if (options.displayed) return csv_field(displayed_value(cell, at));
            if (cell.type == CellType::Integer) return std::to_string(cell.integer);
            return stored_number_text(read_stored(cell.block));
    }
    return {};
}

// The label's bytes in code page 437.
std::string code_page_437_text(const CsvField& field) {
    std::string bytes;
    size_t at = 0;
    // Counts characters rather than bytes, and starts one further on when an opening quote
    // precedes the text.
    for (int column = field.column + (field.quoted ? 1 : 0); at < field.text.size(); ++column) {
        const char32_t c = *next_utf8(field.text, at);   // the reader took only UTF-8
        // ASCII, control characters included, keeps its own value; only characters from 0x80 up
        // are looked up.
        const std::optional<uint8_t> byte = c < 0x80 ? std::optional<uint8_t>(static_cast<uint8_t>(c)) : code_page_437_byte(c);
        if (!byte) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            throw InputError{field.line, column, std::string("the character ") + name + " has no code page 437 form"};
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

void store_field(const CsvField& field, CellRef at) {
    double value;
    // A quoted field skips this test, so "42" in quotes becomes a label. Unquoted, 42 becomes an
    // Integer cell, while 32768 and 2.5 go to Number cells as stored doubles.
    if (!field.quoted && reads_as_number(field.text, value)) {
        // Small whole numbers become Integer cells, as typed ones do; -0 keeps its bits.
        if (value == std::trunc(value) && std::abs(value) <= 32767 && !(value == 0 && std::signbit(value))) {
            // store_number is given only the cell; the value reaches it through the number stack,
            // so the push must come first.
            push_double(value);
            store_number(at);
        } else {
            const CellSlot slot = new_cell(at, CellType::Number, 8);
            write_stored_number(slot.block(), value);
        }
        return;
    }
    if (field.text.empty() && !field.quoted) return;
    const std::string bytes = code_page_437_text(field);
    // Measured after conversion, in code page bytes: é takes two bytes in UTF-8 but counts as one
    // here.
    if (bytes.size() > kMaxLabelText)
        throw InputError{field.line, field.column, "a label longer than " + std::to_string(kMaxLabelText) + " characters"};
    store_label(at, kLabelPrefix + bytes);
}

}  // namespace

std::string worksheet_to_csv(const CsvOptions& options) {
    // With no filled cell both stay at -1, the loops below do not run and the result is empty.
    // They are signed for that reason.
    int last_col = -1, last_row = -1;
    for (uint16_t row = 0; row < table_rows(); ++row)
        for (uint16_t col = 0; col < table_columns(); ++col)
            if (is_nonblank({col, row})) {
                last_col = std::max<int>(last_col, col);
                last_row = std::max<int>(last_row, row);
            }
    std::string out;
    for (int row = 0; row <= last_row; ++row) {
        for (int col = 0; col <= last_col; ++col) {
            if (col > 0) out += ',';
            // Blank cells inside the rectangle still give empty fields. With only B1 and A3
            // filled, three records of two fields are written.
            out += cell_field({static_cast<uint16_t>(col), static_cast<uint16_t>(row)}, options);
        }
        out += "\r\n";
    }
    return out;
}

void csv_to_worksheet(std::string_view text) {
    parse_csv(text, [](const CsvField& field, size_t row, size_t col) {
        // Rows count from 0, so index 2048 is the first one too many. The message takes the
        // field's line, not the row, because quoted line breaks make the two differ.
        if (row >= kRows) throw InputError{field.line, 1, "more than 2,048 rows: the worksheet ends at row 2048"};
        if (col >= kColumns)
            throw InputError{field.line, field.column, "more than 256 fields: the worksheet ends at column IV"};
        try {
            store_field(field, {static_cast<uint16_t>(col), static_cast<uint16_t>(row)});
        } catch (const ResumeMainLoop&) {
            throw InputError{field.line, field.column, std::string(error_message(take_last_error().number))};
        }
    });
}

}  // namespace clc::convert
