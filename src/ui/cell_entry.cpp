/*
 * Turns a finished entry line into a stored cell, and a cell or formula back into text on that
 * line. An entry is tried as a plain number, then as a label, and is compiled as a formula only
 * when both fail. The text lives in the shared g_entry_line, compiled code is taken from
 * g_compile_buffer, and numbers travel on the number stack. Each conversion therefore overwrites
 * the line, and a number left on the stack must be consumed or dropped.
 */
#include "ui/cell_entry.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <string_view>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/number_reader.h"
#include "formula/unparser.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/format.h"
#include "number/format_code.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "ui/display_window.h"
#include "ui/line_editor.h"
#include "ui/screen_output.h"

namespace clc {

EntrySettings g_entry_settings;

namespace {

constexpr std::string_view kLabelPrefixes = "'\"^\\";
constexpr int kMaxEntryChars = kEntryLimit - 1;

CellRef pointer_cell() {
    const DisplayWindow& w = current_window();
    return {w.pointer_column, w.pointer_row};
}

// A formula's text after the "+" that only marks it as a value.
const char* formula_start(const char* text) { return text[0] == '+' ? text + 1 : text; }

// Compiles the entry as a formula; the error position counts the "+".
CompileResult compile_entry(const char* text, CellRef origin) {
    const char* formula = formula_start(text);
    CompileResult c = compile_formula(formula, origin);
    // In "+A1*" the compiler starts at the "A", so its position 3 becomes 4 in the typed line.
    c.error_position += static_cast<int>(formula - text);
    return c;
}

// The whole text is a plain number (not a formula such as 12/31).
bool read_whole_number(const char* text) {
    // Refused before read_number runs, so nothing has been pushed and " 12" goes on to the later
    // tests in store_entry.
    if (text[0] == ' ') return false;
    const char* end = read_number(text);
    if (!end) return false;
    if (*end == '\0') return true;
    // read_number stopped early, at the "/" of 12/31, but its 12 is already on the number stack.
    // It must go, or it would stay there under the formula's own numbers. After a full match it
    // stays for store_number.
    drop();
    return false;
}

void store_label_entry(CellRef cell, const char* text, int length) {
    if (is_label_prefix(text[0])) {
        store_label(cell, {text, static_cast<size_t>(length)});
        return;
    }
    // One character more than the line buffer, for the added prefix. The length is passed along,
    // so no terminator is written.
    char prefixed[kLineBufferSize + 1];
    prefixed[0] = g_entry_settings.default_label_prefix;
    std::memcpy(prefixed + 1, text, static_cast<size_t>(length));
    store_label(cell, {prefixed, static_cast<size_t>(length) + 1});
}

}  // namespace

void reset_entry_settings() { g_entry_settings = {}; }

bool is_label_prefix(char c) { return c != '\0' && kLabelPrefixes.find(c) != std::string_view::npos; }

StoreResult store_entry(int length) {
    char* text = g_entry_line;
    // The upper bound leaves room for the terminator, which the number reader and the compiler
    // need to find the end.
    length = std::clamp(length, 0, kMaxEntryChars);
    text[length] = '\0';
    CellRef cell = pointer_cell();
    if (read_whole_number(text)) {
        store_number(cell);
        return {};
    }
    if (!is_value_start(text[0])) {
        store_label_entry(cell, text, length);
        return {};
    }
    CompileResult c = compile_entry(text, cell);
    // Returning before store_formula leaves the cell's old contents in place.
    if (!c.ok) return {false, c.error_position};
    Location record = store_formula(cell, g_compile_buffer.data(), c.length);
    // With automatic recalculation off, the new formula is still evaluated once here, so its
    // record gets a value.
    if (!g_program.auto_recalc) evaluate_formula_cell(record);
    return {};
}

std::optional<int> cell_text(CellRef cell) {
    Cell c = get_cell(cell);
    std::span<char> out(g_entry_line, kLineBufferSize);
    switch (c.type) {
    case CellType::Label: {
        std::string_view label = label_text(c.block);
        // Checked before the copy, which has no bound of its own.
        if (label.size() > static_cast<size_t>(kMaxEntryChars)) return std::nullopt;
        std::memcpy(g_entry_line, label.data(), label.size());
        return static_cast<int>(label.size());
    }
    case CellType::Integer:
        return static_cast<int>(std::to_chars(out.data(), out.data() + out.size(), c.integer).ptr - out.data());
    case CellType::Number:
        // format_value takes its number from the number stack, not as an argument.
        push_real(from_stored(read_stored(c.block)));
        return format_value(kFormatGeneral, 0, out);
    case CellType::Formula: {
        // Addresses rather than names, so that the text compiles back the same.
        OutputPosition at = output_position();
        // The unparser writes through put_char, so output is turned to the entry line for a while.
        // The column reached is the text's length and has to be read before the screen and its
        // saved position are restored.
        output_to_line_buffer(LineBuffer::Entry);
        std::span<const uint8_t> code(formula_code(c.block), formula_code_length(c.block));
        unparse_formula(code, cell, false, put_char);
        // The buffer holds two characters more than the line, so a text
        // that does not fit shows as a longer one.
        const int n = output_position().column;
        output_to_screen();
        set_output_position(at.column, at.row);
        if (n > kMaxEntryChars) return std::nullopt;
        return n;
    }
    case CellType::Blank:
        break;
    }
    return 0;
}

std::optional<int> value_of_line(int length) {
    length = std::clamp(length, 0, kMaxEntryChars);
    g_entry_line[length] = '\0';
    CellRef cell = pointer_cell();
    CompileResult c = compile_entry(g_entry_line, cell);
    if (!c.ok) return std::nullopt;
    // run_code leaves its result on the stack for format_value. The stack is emptied before and
    // after, so a caller must not keep numbers on it across this call.
    reset_number_stack();
    run_code(g_compile_buffer.data(), c.length, cell);
    int n = format_value(kFormatGeneral, 0, std::span<char>(g_entry_line, kLineBufferSize));
    reset_number_stack();
    return n;
}

}  // namespace clc
