// The formula lexer: one token at a time from the typed text. No blanks are
// allowed anywhere; letters count in either case.
#pragma once
#include <array>
#include <cstdint>

#include "sheet/opcodes.h"
#include "sheet/cell_ref.h"

namespace clc {

// Symbols that act as operators; the texts are those of their opcodes. A
// role the symbol lacks is kNoRole.
inline constexpr Op kNoRole = Op::END;
struct OperatorSymbol {
    Op unary;
    Op binary;
};
// In matching order: "<>" and "<=" before "<", ">=" before ">".
inline constexpr std::array<OperatorSymbol, 14> kOperatorSymbols{{
    {Op::NEG, Op::SUB}, {Op::UPLUS, Op::ADD}, {kNoRole, Op::MUL}, {kNoRole, Op::DIV},
    {kNoRole, Op::POW}, {kNoRole, Op::EQ},    {kNoRole, Op::NE},  {kNoRole, Op::LE},
    {kNoRole, Op::GE},  {kNoRole, Op::LT},    {kNoRole, Op::GT},  {kNoRole, Op::AND},
    {kNoRole, Op::OR},  {Op::NOT, kNoRole},
}};

// The largest operand item: an opcode and eight bytes.
inline constexpr int kMaxOperandItem = 9;

enum class TokenKind : uint8_t {
    Operand,    // a complete item to write: number, reference or function without arguments
    Function,   // a function with arguments; its "(" comes as the next token
    Operator,
    Open,
    Close,
    Comma,
    End,
    Bad,        // nothing readable here
};

struct Token {
    TokenKind kind = TokenKind::Bad;
    bool is_range = false;   // Operand: a RANGEREF
    uint8_t symbol = 0;      // Operator: index in kOperatorSymbols
    Op function = Op::END;   // Function
    uint8_t length = 0;      // Operand: bytes of item
    std::array<uint8_t, kMaxOperandItem> item{};
};

// Reads the token at pos and moves pos past it; on Bad pos is unchanged.
// Numbers go through the number stack, which is left empty.
Token read_token(const char*& pos, CellRef origin);

}  // namespace clc
