/*
 * Turns typed formula text into tokens, one for each call of read_token, which picks a reader by
 * the first character. Operand tokens carry finished code bytes, opcode first and then its
 * operands; operators carry only a table index, since the sign's role depends on what surrounds
 * it. A reader moves the caller's position only once it has matched, so a Bad token leaves it in
 * place.
 */
#include "formula/lexer.h"

#include <optional>

#include "formula/cell_address.h"
#include "formula/number_reader.h"
#include "sheet/reference_words.h"
#include "number/number_stack.h"
#include "platform/code_page_437.h"

namespace clc {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether text starts with word, ignoring the case of the text.
bool starts_with_word(const char* text, std::string_view word) {
    for (char w : word) {
        // The end of the text is a mismatch too, so a short text is never read past its
        // terminator.
        if (upper_case(*text++) != w) return false;
    }
    return true;
}

std::string_view symbol_text(const OperatorSymbol& s) {
    // A symbol with both roles is looked up by its binary one; NOT has only the unary.
    return opcode_info(s.binary != kNoRole ? s.binary : s.unary).text;
}

// Only the opcode and length are set; the caller fills in the operand bytes, which start as zeros.
Token operand(Op op) {
    Token t;
    t.kind = TokenKind::Operand;
    t.item[0] = uint8_t(op);
    t.length = uint8_t(1 + opcode_info(op).operand_bytes);
    return t;
}

// Integers 0..32767 as CONST16, any other value in the stored form.
Token read_constant(const char*& pos) {
    const char* end = read_number(pos);
    if (!end) return {};
    pos = end;
    // A value that is no such integer stays on the number stack for pop_stored below. No sign
    // arrives here: "-5" is an operator, then the constant 5.
    if (std::optional<int16_t> n = exact_int()) {
        Token t = operand(Op::CONST16);
        put_code_word(&t.item[1], uint16_t(*n));
        return t;
    }
    Token t = operand(Op::CONST8);
    pop_stored(&t.item[1]);
    return t;
}

// The first function in table order whose whole name matches wins; a
// trailing "(" is left to be read as a token of its own.
Token read_function(const char*& pos) {
    for (int code = kFirstFunction; code < kOpcodeCount; ++code) {
        const OpcodeInfo& info = kOpcodeTable[code];
        if (info.kind != ItemKind::Function || !starts_with_word(pos, info.text)) continue;
        std::string_view name = info.text;
        pos += name.back() == '(' ? name.size() - 1 : name.size();
        if (info.args == 0) return operand(Op(code));
        Token t;
        t.kind = TokenKind::Function;
        t.function = Op(code);
        return t;
    }
    return {};
}

// Nothing found is nullopt rather than Bad, because the text may still be a reference. For "<=5"
// entry 7 matches before "<" at entry 9 is tried.
std::optional<Token> read_symbol(const char*& pos) {
    for (size_t i = 0; i < kOperatorSymbols.size(); ++i) {
        std::string_view text = symbol_text(kOperatorSymbols[i]);
        if (!starts_with_word(pos, text)) continue;
        pos += text.size();
        Token t;
        t.kind = TokenKind::Operator;
        t.symbol = uint8_t(i);
        return t;
    }
    Token t;
    switch (*pos) {
    case '(': t.kind = TokenKind::Open; break;
    case ')': t.kind = TokenKind::Close; break;
    case ',': t.kind = TokenKind::Comma; break;
    default: return std::nullopt;
    }
    ++pos;
    return t;
}

// A range whose corners are one cell is a CELLREF with the first corner's words.
Token read_reference(const char*& pos, CellRef origin) {
    std::optional<RangeRead> read = read_range(pos, origin, TextContext::Formula);
    if (!read) return {};
    pos = read->end;
    const CellRange& r = read->range;
    // The decoded cells are compared, not the words, which differ when one corner is relative and
    // the other absolute.
    if (decode_cell(r.first_col, r.first_row, origin) == decode_cell(r.last_col, r.last_row, origin)) {
        Token t = operand(Op::CELLREF);
        put_code_word(&t.item[1], r.first_col);
        put_code_word(&t.item[3], r.first_row);
        return t;
    }
    Token t = operand(Op::RANGEREF);
    t.is_range = true;
    put_code_word(&t.item[1], r.first_col);
    put_code_word(&t.item[3], r.first_row);
    put_code_word(&t.item[5], r.last_col);
    put_code_word(&t.item[7], r.last_row);
    return t;
}

}  // namespace

Token read_token(const char*& pos, CellRef origin) {
    const char c = *pos;
    if (is_digit(c) || c == '.') return read_constant(pos);
    if (c == '@') return read_function(pos);
    // The position stays on the terminator, so reading again gives End again.
    if (c == '\0') {
        Token t;
        t.kind = TokenKind::End;
        return t;
    }
    if (std::optional<Token> symbol = read_symbol(pos)) return *symbol;
    return read_reference(pos, origin);
}

}  // namespace clc
