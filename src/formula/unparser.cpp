/*
 * Turns postfix formula code back into infix text in one forward pass, sending characters straight
 * to the caller's sink. Operators come after their operands in the code, so each operand first
 * scans ahead for the items that open in front of it, and their texts are written before its own.
 * When the pass itself reaches an operator item, only a closing parenthesis can remain to be
 * written. The Writer carries the one piece of state between operands: whether the text so far is
 * nothing but a number.
 */
#include "formula/unparser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "formula/cell_address.h"
#include "formula/compiler.h"
#include "sheet/formula_code.h"
#include "sheet/opcodes.h"
#include "sheet/name_list.h"
#include "sheet/reference_words.h"
#include "number/format.h"
#include "number/format_code.h"

namespace clc {
namespace {

// The text an operator item puts before its operand number p (1 = first).
std::string_view prefix_text(const CodeItem& item, int p) {
    // A binary operator stands before its second operand, so the first gets nothing. A function's
    // table text has to include the opening parenthesis, since none is added here.
    switch (item.info->kind) {
    case ItemKind::Paren: return "(";
    case ItemKind::Unary: return item.info->text;
    case ItemKind::Function: return p == 1 ? item.info->text : ",";
    default: return p == 1 ? "" : item.info->text;
    }
}

// Tracks whether a leading reference still needs a "+". Empty prefixes must not clear first_: in
// A1+B1 the first operand gets an empty prefix and must still come out as "+A1".
class Writer {
public:
    explicit Writer(TextSink put) : put_(put) {}
    // Any text but a number makes the formula start with something other
    // than a reference.
    void text(std::string_view s) {
        if (s.empty()) return;
        number(s);
        first_ = false;
    }
    void number(std::string_view s) {
        for (char c : s) put_(c);
    }
    bool first() const { return first_; }
    TextSink sink() const { return put_; }

private:
    TextSink put_;
    bool first_ = true;
};

// Texts of the enclosing items, written outermost first.
void write_prefixes(std::span<const uint8_t> code, size_t pos, Writer& w) {
    // Depth counts the values stacked above the operand that starts the scan. For 1+2*3, coded 1 2
    // 3 * +, the scan from 2 meets 3 (depth 1), then * (depth 0, operand 1, empty text), then +
    // (depth -1, operand 2, "+"), so "+" is written before the 2.
    std::array<std::string_view, kParseStackEntries> texts;
    size_t count = 0;
    int depth = 0;
    for (const CodeItem& item : CodeItems(code, pos)) {
        if (item.op == Op::END) break;
        if (is_operand_item(*item.info)) {
            ++depth;
            continue;
        }
        // An item replaces its arguments with one result. If depth is still 1 or more, it used
        // only later values and does not enclose this operand.
        depth -= item.args - 1;
        if (depth >= 1) continue;
        if (count < texts.size()) texts[count++] = prefix_text(item, 1 - depth);
        // Below zero, the operand belongs to a later argument of this item; anything further out
        // was opened before the first argument.
        if (depth < 0) break;
    }
    while (count > 0) w.text(texts[--count]);
}

CellRange ordered(CellRange r) {
    if (r.first_col > r.last_col) std::swap(r.first_col, r.last_col);
    if (r.first_row > r.last_row) std::swap(r.first_row, r.last_row);
    return r;
}

bool any_relative(const CellRange& r) {
    return is_relative(r.first_col) || is_relative(r.first_row) || is_relative(r.last_col) ||
           is_relative(r.last_row);
}

// A name is shown only where typing it back gives the name: one spelled
// like an address (the address wins), or beginning like a number, a
// function or an operator, would turn the formula into another. Addresses
// are always right.
constexpr std::string_view kNotANameStart = "0123456789.@(),+-*/^=<>#";

// The whole name has to read as a range and must not read as a cell address.
bool reads_back(const char* name) {
    if (kNotANameStart.find(name[0]) != std::string_view::npos) return false;
    const std::optional<RangeRead> read = read_range(name, {}, TextContext::Formula);
    return read && *read->end == '\0' && !read_cell_address(name, {});
}

void write_reference(const CellRange& r, bool is_range, CellRef cell, bool show_names, Writer& w) {
    if (!r.is_set()) {
        w.text("ERR");
        return;
    }
    if (show_names) {
        // Names are looked up by actual position, so relative words are decoded against the cell
        // and the corners put in order first.
        const CellRange decoded = ordered({decode_column(r.first_col, cell.col), decode_row(r.first_row, cell.row),
                                           decode_column(r.last_col, cell.col), decode_row(r.last_row, cell.row)});
        if (const Location name = find_name_by_range(decoded); !name.is_none() && reads_back(entry_name(name))) {
            // The "$" marks a fully absolute reference; a single relative part is enough to leave
            // it out.
            if (!any_relative(r)) w.text("$");
            w.text(entry_name(name));
            return;
        }
    }
    put_cell_address(r.first_col, r.first_row, cell, w.sink());
    // Compares the encoded words, not the decoded cells, so corners that differ only in being
    // relative or absolute are both written.
    if (is_range && (r.first_col != r.last_col || r.first_row != r.last_row)) {
        w.text("..");
        put_cell_address(r.last_col, r.last_row, cell, w.sink());
    }
}

void write_operand(const uint8_t* p, const CodeItem& item, CellRef cell, bool show_names, Writer& w) {
    switch (item.op) {
    case Op::CONST16: {
        // The longest value, -32768, takes 6 characters and the NUL.
        char digits[8];
        const int n = std::snprintf(digits, sizeof digits, "%d", int16_t(code_word(p + 1)));
        w.number({digits, size_t(n)});
        return;
    }
    case Op::CONST8: {
        uint64_t bits = 0;
        // The stored real has its low byte first, so it is assembled from the last byte down.
        for (int i = 8; i >= 1; --i) bits = (bits << 8) | p[i];
        char text[kRenderedMax + 1];
        const int n = format_real(from_stored(bits), kFormatGeneral, 0, text);
        w.number({text, size_t(n)});
        return;
    }
    case Op::CELLREF:
    case Op::RANGEREF: {
        const bool is_range = item.op == Op::RANGEREF;
        // A cell reference becomes a range with equal corners, so both kinds share
        // write_reference.
        const CellRange r = is_range ? CellRange{code_word(p + 1), code_word(p + 3), code_word(p + 5), code_word(p + 7)}
                                     : CellRange{code_word(p + 1), code_word(p + 3), code_word(p + 1), code_word(p + 3)};
        if (w.first()) w.text("+");   // typed again, the text must be a formula, not a label
        write_reference(r, is_range, cell, show_names, w);
        return;
    }
    default: w.text(item.info->text); return;   // a function without arguments
    }
}

}  // namespace

void unparse_formula(std::span<const uint8_t> code, CellRef cell, bool show_names, TextSink put) {
    Writer w(put);
    for (const CodeItem& item : CodeItems(code)) {
        if (item.op == Op::END) break;
        if (is_operand_item(*item.info)) {
            write_prefixes(code, item.end(), w);
            write_operand(&code[item.at], item, cell, show_names, w);
        } else if (item.info->kind == ItemKind::Paren || item.info->kind == ItemKind::Function) {
            w.text(")");
        }
    }
}

}  // namespace clc
