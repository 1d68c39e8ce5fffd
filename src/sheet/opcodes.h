// The formula code: postfix items, each an opcode byte followed by its
// operand bytes (little-endian words), ending with END. The same bytes live
// in formula records and in worksheet files.
//
//   CONST8    8 bytes   stored number
//   CELLREF   4 bytes   column word, row word
//   RANGEREF  8 bytes   first column, first row, last column, last row words
//   CONST16   2 bytes   signed value (the compiler writes only 0..32767)
//   variable-count functions: 1 byte, the number of arguments given (1..255)
//
// The table below is the one description of every opcode; the compiler,
// the unparser and the evaluator all read it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace clc {

enum class Op : uint8_t {
    CONST8 = 0, CELLREF = 1, RANGEREF = 2, END = 3, PAREN = 4, CONST16 = 5,
    NEG = 8, ADD = 9, SUB = 10, MUL = 11, DIV = 12, POW = 13,
    EQ = 14, NE = 15, LE = 16, GE = 17, LT = 18, GT = 19,
    AND = 20, OR = 21, NOT = 22, UPLUS = 23,
    FN_NA = 31, FN_ERR, FN_ABS, FN_INT, FN_SQRT, FN_LOG, FN_LN, FN_PI, FN_SIN, FN_COS,
    FN_TAN, FN_ATAN2, FN_ATAN, FN_ASIN, FN_ACOS, FN_EXP, FN_MOD, FN_CHOOSE, FN_ISNA, FN_ISERR,
    FN_FALSE, FN_TRUE, FN_RAND, FN_DATE, FN_TODAY, FN_PMT, FN_PV, FN_FV, FN_IF, FN_DAY,
    FN_MONTH, FN_YEAR, FN_ROUND,
    FN_SUM = 80, FN_AVG, FN_COUNT, FN_MIN, FN_MAX, FN_VLOOKUP, FN_NPV, FN_VAR, FN_STD, FN_IRR,
    FN_HLOOKUP, FN_DSUM, FN_DAVG, FN_DCOUNT, FN_DMIN, FN_DMAX, FN_DVAR, FN_DSTD,
};

inline constexpr int kOpcodeCount = 98;   // 0 .. 97; anything above is invalid code
inline constexpr uint8_t kFirstFunction = 31;
inline constexpr uint8_t kFirstRangeFunction = 80;   // from here on, arguments may be ranges
inline constexpr uint8_t kVarArgs = 0xFF;            // args: a count byte follows the opcode
inline constexpr uint8_t kMaxVarArgs = 255;

enum class ItemKind : uint8_t {
    Operand,    // CONST8, CELLREF, RANGEREF, CONST16
    End,
    Paren,      // parentheses the user wrote; no effect on the value
    Unary,
    Binary,
    Function,   // 31-63 and 80-97; with no arguments it is an operand
    Unused,     // never produced; the evaluator gives ERR for it
};

struct OpcodeInfo {
    std::string_view text;   // operator symbol, or function name with its "(" if it has one
    ItemKind kind;
    uint8_t operand_bytes;   // after the opcode byte, a count byte included
    uint8_t args;            // values the item takes: 0..3, or kVarArgs
    uint8_t precedence;      // Unary and Binary; higher binds more tightly
};

namespace opcode_rows {
constexpr OpcodeInfo operand(uint8_t bytes) { return {"", ItemKind::Operand, bytes, 0, 0}; }
constexpr OpcodeInfo unary(std::string_view s, uint8_t p) { return {s, ItemKind::Unary, 0, 1, p}; }
constexpr OpcodeInfo binary(std::string_view s, uint8_t p) { return {s, ItemKind::Binary, 0, 2, p}; }
constexpr OpcodeInfo fn(std::string_view name, uint8_t args) {
    return {name, ItemKind::Function, uint8_t(args == kVarArgs ? 1 : 0), args, 0};
}
// Below 31 an unknown item counts as binary when text is rebuilt; among the
// functions as an operand.
constexpr OpcodeInfo unused_operator() { return {"", ItemKind::Unused, 0, 2, 0}; }
constexpr OpcodeInfo unused_function() { return {"", ItemKind::Unused, 0, 0, 0}; }
constexpr uint8_t V = kVarArgs;
}  // namespace opcode_rows

inline constexpr std::array<OpcodeInfo, kOpcodeCount> kOpcodeTable = [] {
    using namespace opcode_rows;
    return std::array<OpcodeInfo, kOpcodeCount>{{
        operand(8), operand(4), operand(8), {"", ItemKind::End, 0, 0, 0},          // 0-3
        {"", ItemKind::Paren, 0, 1, 0}, operand(2),                                // 4-5
        unused_operator(), unused_operator(),                                      // 6-7
        unary("-", 6), binary("+", 4), binary("-", 4), binary("*", 5),             // 8-11
        binary("/", 5), binary("^", 7),                                            // 12-13
        binary("=", 3), binary("<>", 3), binary("<=", 3), binary(">=", 3),         // 14-17
        binary("<", 3), binary(">", 3),                                            // 18-19
        binary("#AND#", 1), binary("#OR#", 1), unary("#NOT#", 2), unary("+", 6),   // 20-23
        unused_operator(), unused_operator(), unused_operator(), unused_operator(), // 24-27
        unused_operator(), unused_operator(), unused_operator(),                   // 28-30
        fn("@NA", 0), fn("@ERR", 0), fn("@ABS(", 1), fn("@INT(", 1),               // 31-34
        fn("@SQRT(", 1), fn("@LOG(", 1), fn("@LN(", 1), fn("@PI", 0),              // 35-38
        fn("@SIN(", 1), fn("@COS(", 1), fn("@TAN(", 1), fn("@ATAN2(", 2),          // 39-42
        fn("@ATAN(", 1), fn("@ASIN(", 1), fn("@ACOS(", 1), fn("@EXP(", 1),         // 43-46
        fn("@MOD(", 2), fn("@CHOOSE(", V), fn("@ISNA(", 1), fn("@ISERR(", 1),      // 47-50
        fn("@FALSE", 0), fn("@TRUE", 0), fn("@RAND", 0), fn("@DATE(", 3),          // 51-54
        fn("@TODAY", 0), fn("@PMT(", 3), fn("@PV(", 3), fn("@FV(", 3),             // 55-58
        fn("@IF(", 3), fn("@DAY(", 1), fn("@MONTH(", 1), fn("@YEAR(", 1),          // 59-62
        fn("@ROUND(", 2),                                                          // 63
        unused_function(), unused_function(), unused_function(), unused_function(), // 64-67
        unused_function(), unused_function(), unused_function(), unused_function(), // 68-71
        unused_function(), unused_function(), unused_function(), unused_function(), // 72-75
        unused_function(), unused_function(), unused_function(), unused_function(), // 76-79
        fn("@SUM(", V), fn("@AVG(", V), fn("@COUNT(", V), fn("@MIN(", V),          // 80-83
        fn("@MAX(", V), fn("@VLOOKUP(", 3), fn("@NPV(", 2), fn("@VAR(", V),        // 84-87
        fn("@STD(", V), fn("@IRR(", 2), fn("@HLOOKUP(", 3), fn("@DSUM(", 3),       // 88-91
        fn("@DAVG(", 3), fn("@DCOUNT(", 3), fn("@DMIN(", 3), fn("@DMAX(", 3),      // 92-95
        fn("@DVAR(", 3), fn("@DSTD(", 3),                                          // 96-97
    }};
}();

constexpr const OpcodeInfo& opcode_info(Op op) { return kOpcodeTable[uint8_t(op)]; }
constexpr bool is_valid_opcode(uint8_t byte) { return byte < kOpcodeCount; }
constexpr bool accepts_ranges(Op op) { return uint8_t(op) >= kFirstRangeFunction; }

// Operands push one value and take none: the four operand items and the
// functions without arguments.
constexpr bool is_operand_item(const OpcodeInfo& info) {
    return info.kind == ItemKind::Operand ||
           ((info.kind == ItemKind::Function || info.kind == ItemKind::Unused) && info.args == 0);
}

constexpr uint16_t code_word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void put_code_word(uint8_t* p, uint16_t word) {
    p[0] = uint8_t(word);
    p[1] = uint8_t(word >> 8);
}

static_assert(opcode_info(Op::END).kind == ItemKind::End);
static_assert(opcode_info(Op::UPLUS).text == "+");
static_assert(opcode_info(Op::FN_NA).text == "@NA");
static_assert(opcode_info(Op::FN_ROUND).text == "@ROUND(");
static_assert(opcode_info(Op::FN_SUM).text == "@SUM(");
static_assert(opcode_info(Op::FN_DSTD).text == "@DSTD(");
static_assert(uint8_t(Op::FN_DSTD) == kOpcodeCount - 1);

}  // namespace clc
