#include "formula/compiler.h"

#include "formula/lexer.h"
#include "sheet/opcodes.h"
#include "frame/error.h"

namespace clc {

std::array<uint8_t, kCompileBufferBytes> g_compile_buffer;

namespace {

enum class Tok : uint8_t { Start, End, Operator, Open, Close, Comma, Value, Range, Function, None };

struct ParseEntry {
    Tok tok = Tok::None;
    uint8_t code = 0;      // Operator: symbol index; Function: opcode
    uint16_t commas = 0;   // Function: arguments already closed by ","
};

bool is_marker(Tok t) { return t == Tok::Value || t == Tok::Range; }

// 0 stands for a role the symbol does not have.
uint8_t unary_precedence(uint8_t symbol) {
    const OperatorSymbol& s = kOperatorSymbols[symbol];
    return s.unary == kNoRole ? 0 : opcode_info(s.unary).precedence;
}
uint8_t binary_precedence(uint8_t symbol) {
    const OperatorSymbol& s = kOperatorSymbols[symbol];
    return s.binary == kNoRole ? 0 : opcode_info(s.binary).precedence;
}

enum class Step : uint8_t { Read, Finished, SyntaxError };
// What one reduction rule did.
enum class Rule : uint8_t { NoMatch, Applied, Shift, SyntaxError };

struct Parser {
    std::array<ParseEntry, kParseStackEntries> stack;
    int depth = 0;
    uint16_t out = 0;

    void push(ParseEntry e) {
        if (depth == kParseStackEntries) report_error(Err::ParseStackFull);
        stack[depth++] = e;
    }
    // d = 0 is the top; entries below the bottom read as None.
    Tok tok(int d) const { return d < depth ? stack[depth - 1 - d].tok : Tok::None; }
    ParseEntry& at(int d) { return stack[depth - 1 - d]; }
    // Replaces the n entries below the top by e; the top stays.
    void replace_below_top(int n, ParseEntry e) {
        const ParseEntry top = at(0);
        depth -= n + 1;
        stack[depth++] = e;
        stack[depth++] = top;
    }
    // Replaces the top n entries by e.
    void replace_top(int n, ParseEntry e) {
        depth -= n;
        stack[depth++] = e;
    }

    void emit(uint8_t byte) {
        if (out >= kCompileBufferBytes) report_error(Err::FormulaTooLong);
        g_compile_buffer[out++] = byte;
    }
    void emit(Op op) { emit(uint8_t(op)); }

    Step reduce();
    Rule reduce_argument();
    Rule reduce_close();
    Rule reduce_operator();
};

// Rule b: "," after an argument of a pending function.
Rule Parser::reduce_argument() {
    if (tok(0) != Tok::Comma || !is_marker(tok(1)) || tok(2) != Tok::Open) return Rule::NoMatch;
    if (tok(3) != Tok::Function) return Rule::SyntaxError;
    ParseEntry& function = at(3);
    if (tok(1) == Tok::Range && !accepts_ranges(Op(function.code))) return Rule::SyntaxError;
    ++function.commas;
    depth -= 2;
    return Rule::Applied;
}

// Rule c: ")" closes a parenthesis or a function's argument list.
Rule Parser::reduce_close() {
    if (tok(0) != Tok::Close || !is_marker(tok(1)) || tok(2) != Tok::Open) return Rule::NoMatch;
    const Tok under = tok(3);
    if (is_marker(under)) return Rule::SyntaxError;
    if (under != Tok::Function) {
        emit(Op::PAREN);
        replace_top(3, {tok(1)});   // a parenthesised range stays a range
        return Rule::Applied;
    }
    const Op function = Op(at(3).code);
    if (tok(1) == Tok::Range && !accepts_ranges(function)) return Rule::SyntaxError;
    const int args = at(3).commas + 1;
    const uint8_t wanted = opcode_info(function).args;
    if (wanted == kVarArgs ? args > kMaxVarArgs : args != wanted) return Rule::SyntaxError;
    emit(function);
    if (wanted == kVarArgs) emit(uint8_t(args));
    replace_top(4, {Tok::Value});
    return Rule::Applied;
}

// Rule d: an operator with its operands, below the token just pushed.
Rule Parser::reduce_operator() {
    if (is_marker(tok(0)) || tok(1) != Tok::Value || tok(2) != Tok::Operator) return Rule::NoMatch;
    const uint8_t lower = at(2).code;
    const bool binary = is_marker(tok(3));
    const uint8_t precedence = binary ? binary_precedence(lower) : unary_precedence(lower);
    if (precedence == 0) return Rule::SyntaxError;
    // Equal precedence reduces, so binary operators group from the left.
    if (tok(0) == Tok::Operator && binary_precedence(at(0).code) > precedence) return Rule::Shift;
    if (!binary) {
        emit(kOperatorSymbols[lower].unary);
        replace_below_top(2, {Tok::Value});
        return Rule::Applied;
    }
    if (tok(3) == Tok::Range) return Rule::SyntaxError;
    emit(kOperatorSymbols[lower].binary);
    replace_below_top(3, {Tok::Value});
    return Rule::Applied;
}

// Applies the rules until none does; the top is the token just pushed.
Step Parser::reduce() {
    for (;;) {
        if (depth == 3 && tok(2) == Tok::Start && tok(1) == Tok::Value && tok(0) == Tok::End) {
            emit(Op::END);
            return Step::Finished;
        }
        Rule rule = reduce_argument();
        if (rule == Rule::NoMatch) rule = reduce_close();
        if (rule == Rule::NoMatch) rule = reduce_operator();
        switch (rule) {
        case Rule::Applied: continue;
        case Rule::Shift: return Step::Read;
        case Rule::SyntaxError: return Step::SyntaxError;
        case Rule::NoMatch: break;
        }
        // Rule e: nothing applies; the text may not end here.
        return tok(0) == Tok::End ? Step::SyntaxError : Step::Read;
    }
}

ParseEntry entry_for(const Token& t) {
    switch (t.kind) {
    case TokenKind::Function: return {Tok::Function, uint8_t(t.function)};
    case TokenKind::Operator: return {Tok::Operator, t.symbol};
    case TokenKind::Open: return {Tok::Open};
    case TokenKind::Close: return {Tok::Close};
    case TokenKind::Comma: return {Tok::Comma};
    default: return {Tok::End};
    }
}

}  // namespace

CompileResult compile_formula(const char* text, CellRef origin) {
    Parser parser;
    parser.push({Tok::Start});
    const char* pos = text;
    for (;;) {
        const Token token = read_token(pos, origin);
        if (token.kind == TokenKind::Bad) return {false, 0, int(pos - text)};
        if (token.kind == TokenKind::Operand) {
            for (int i = 0; i < token.length; ++i) parser.emit(token.item[i]);
            parser.push({token.is_range ? Tok::Range : Tok::Value});
            continue;
        }
        parser.push(entry_for(token));
        switch (parser.reduce()) {
        case Step::Finished: return {true, parser.out, 0};
        case Step::SyntaxError: return {false, 0, int(pos - text)};
        case Step::Read: break;
        }
    }
}

}  // namespace clc
