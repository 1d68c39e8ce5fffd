/*
 * Compiles formula text and compares the bytes in the shared compile buffer, written in hex, with
 * the expected code. The code is postfix: operands come first, then their operator, and an END
 * byte closes it. A syntax error comes back as a failed result with a position in the text, while
 * a formula that outgrows a buffer raises a program error instead. The tests therefore use two
 * helpers, one for the code or position and one for the raised error. Formulas are compiled as if
 * typed in C3 unless a case names another cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "formula/compiler.h"
#include "sheet/opcodes.h"
#include "frame/error.h"
#include "formula_fixture.h"

namespace clc {
namespace {

// The expected code is either hex digits or "error at" with the number of characters before the
// place where parsing stopped.
struct CodeCase {
    const char* text;
    const char* code;
};

void expect_codes(std::initializer_list<CodeCase> cases, CellRef origin = C3) {
    for (const CodeCase& c : cases) EXPECT_EQ(compiled(c.text, origin), c.code) << c.text;
}

TEST(CompileFormula, OperandEncodings) {
    // A1 from C3 is two columns left and two rows up: -2 mod 16384 is 0x3FFE, with the relative
    // bit 0xBFFE, stored as FE BF. A whole value from 15 up to 32767 takes the two-byte form 05,
    // even when typed as 1.5E1; 32768 needs the eight-byte form 00. Functions with a variable
    // number of arguments are followed by their count, as in 50 02.
    expect_codes({
        {"A1+B1", "01FEBFFEBF01FFBFFEBF0903"},
        {"a1+b1", "01FEBFFEBF01FFBFFEBF0903"},
        {"$A$1", "010000000003"},
        {"A$1", "01FEBF000003"},
        {"$A1", "010000FEBF03"},
        {"A1..A1", "01FEBFFEBF03"},
        {"A1..$A$1", "01FEBFFEBF03"},          // one cell, so a CELLREF with the first corner's words
        {"@SUM(A1.B2)", "02FEBFFEBFFFBFFFBF500103"},
        {"@SUM(A1..B2)", "02FEBFFEBFFFBFFFBF500103"},
        {"@SUM(A1...B2)", "02FEBFFEBFFFBFFFBF500103"},
        {"@SUM(B2..A1)", "02FFBFFFBFFEBFFEBF500103"},  // corners kept as typed
        {"1.5", "00000000000000F83F03"},
        {"15", "050F0003"},
        {"1.5E1", "050F0003"},
        {"40000", "00000000000088E34003"},
        {"5%", "009A9999999999A93F03"},
        {"2E", "05020003"},
        {"32767", "05FF7F03"},
        {"32768", "00000000000000E04003"},
        {".5", "00000000000000E03F03"},
        {"@NA", "1F03"},
        {"@pi", "2603"},
        {"@ATAN2(1,2)", "0501000502002A03"},
        {"@ATAN(1)", "0501002B03"},
        {"@CHOOSE(1,2)", "050100050200300203"},
        {"@IF(1,2,3)", "0501000502000503003B03"},
        {"@SUM(A1..B2,3)", "02FEBFFEBFFFBFFFBF050300500203"},
        {"@SUM((A1..B2))", "02FEBFFEBFFFBFFFBF04500103"},
        {"@NPV(1,A1..B2)", "05010002FEBFFEBFFFBFFFBF5603"},
        {"1#and#0", "0501000500001403"},
    });
}

TEST(CompileFormula, RelativeWordsWrapAtTheEdges) {
    // From A1 nothing wraps yet: IV is 255 columns right, 0x80FF, and row 2048 is 2047 down,
    // 0x87FF. With dollars the same numbers stand without the top bit.
    expect_codes({{"IV2048", "01FF80FF8703"}, {"$IV$2048", "01FF00FF0703"}}, CellRef{0, 0});
    expect_codes({{"A1", "0100800080" "03"}}, CellRef{0, 0});
    // A is 255 columns left of IV: 16384 - 255 is 0x3F01, with the relative bit 0xBF01. The row
    // goes 2047 up: 0x3801, so 0xB801.
    expect_codes({{"A1", "0101BF01B803"}}, CellRef{255, 2047});   // distances mod 16384
}

TEST(CompileFormula, PrecedenceInTheCode) {
    // The place of an operator byte shows the grouping. In 1+2*3 the product 0B comes before the
    // sum 09; in 5-2-1 the first 0A follows 5 and 2, so equal operators group from the left.
    // Parentheses leave a byte 04 of their own after what they enclose.
    expect_codes({
        {"2^3^2", "0502000503000D0502000D03"},       // (2^3)^2
        {"-2^2", "0502000502000D0803"},              // -(2^2)
        {"-1*2", "050100080502000B03"},              // (-1)*2
        {"2*-3", "05020005030008" "0B03"},
        {"1+2=3", "050100050200090503000E03"},       // (1+2)=3
        {"1<2<3", "050100050200120503001203"},       // (1<2)<3
        {"5-2-1", "0505000502000A0501000A03"},
        {"1+2*3", "0501000502000503000B0903"},
        {"2*3+1", "0502000503000B0501000903"},
        {"#NOT#A1=1", "01FEBFFEBF0501000E1603"},     // #NOT#(A1=1)
        {"#NOT#1#OR#0", "05010016050000" "1503"},    // (#NOT#1)#OR#0
        {"1=2#AND#3=4", "0501000502000E0503000504000E1403"},
        {"(1+2)*3", "0501000502000904050300" "0B03"},
        {"--1", "050100080803"},
        {"+1", "0501001703"},
    });
}

TEST(CompileFormula, SyntaxErrorsStopWhereParsingStopped) {
    // Two kinds of position are told apart. In "1 + 1" the blank cannot be read, so the error is
    // at 1, before it. In "@ABS(A1..B2)" each token is readable but a range is not allowed, so the
    // error is at 12, after the closing parenthesis.
    expect_codes({
        // the token that cannot be read: nothing of it is consumed
        {"A1(2)", "error at 0"},      // an address directly followed by "(" is read as a name
        {"A1 +B1", "error at 0"},     // so is one followed by a blank
        {"1+A1 ", "error at 2"},
        {"1 + 1", "error at 1"},
        {"@FOO(1)", "error at 0"},
        {"A0", "error at 0"},
        {"A1..", "error at 0"},
        {"&", "error at 0"},
        // a rule that fails: just after the token that was read
        {"@ABS(A1..B2)", "error at 12"},
        {"@CHOOSE(A1..B2,1)", "error at 15"},
        {"@ROUND(1)+2", "error at 9"},
        {"(1,2)", "error at 3"},
        {"2(3)", "error at 4"},
        {"@PI(1)", "error at 6"},
        {"*1", "error at 2"},
        // the text ends where it may not
        {"", "error at 0"},
        {"1+", "error at 2"},
        {"1,2", "error at 3"},
        {"@SUM()", "error at 6"},
        {"@SUM(1", "error at 6"},
        {"@PI()", "error at 5"},
        {"1#NOT#2", "error at 7"},
        {"A1..B2", "error at 6"},
        {"(A1..B2)", "error at 8"},
        {"A1..B2+1", "error at 8"},
        {"-A1..B2", "error at 7"},
        {"1..2", "error at 4"},
        {"1)", "error at 2"},
    });
}

// Arguments given as "1,1,...,1".
std::string ones(int count) {
    // The count includes this first 1, so the loop starts at 1; the result is never empty.
    std::string s = "1";
    for (int i = 1; i < count; ++i) s += ",1";
    return s;
}

TEST(CompileFormula, VariableCountFitsItsByte) {
    // The argument count is one byte, so 255 is the largest that fits; the code then ends in 50,
    // FF and END.
    const std::string most = "@SUM(" + ones(255) + ")";
    CompileResult r = compile_formula(most.c_str(), C3);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(hex({&g_compile_buffer[r.length - 3], 3}), "50FF03");

    // One argument more is a syntax error, found after the closing parenthesis, so the position
    // equals the length of the text: 5 + 511 + 1 = 517.
    const std::string too_many = "@SUM(" + ones(256) + ")";
    EXPECT_EQ(compiled(too_many.c_str()), "error at " + std::to_string(too_many.size()));
}

// Gives the error a compilation raises. An empty result means that nothing was raised, not that
// the text compiled: a syntax error is returned in the CompileResult, which is ignored here.
std::optional<Err> raised_by(const std::string& text) {
    // Throws away an error left from earlier, so the number read in the handler belongs to this
    // compilation.
    take_last_error();
    try {
        compile_formula(text.c_str(), C3);
    } catch (const ResumeMainLoop&) {
        return take_last_error().number;
    }
    return std::nullopt;
}

// "1", 202 times "+1.5" and 6 times "+1": 3 + 202 * 10 + 6 * 4 bytes, END makes 2048.
std::string formula_of_2048_bytes() {
    std::string s = "1";
    // 1.5 is not whole, so it takes nine bytes and its plus one more; a whole 1 with its plus
    // takes four.
    for (int i = 0; i < 202; ++i) s += "+1.5";
    for (int i = 0; i < 6; ++i) s += "+1";
    return s;
}

TEST(CompileFormula, CodeFillsTheBufferExactly) {
    const std::string text = formula_of_2048_bytes();
    CompileResult r = compile_formula(text.c_str(), C3);
    ASSERT_TRUE(r.ok);
    // The length includes END, so a formula may fill the buffer to its last byte.
    EXPECT_EQ(r.length, kCompileBufferBytes);
    EXPECT_EQ(g_compile_buffer[kCompileBufferBytes - 1], uint8_t(Op::END));

}

TEST(CompileFormula, FormulaTooLong) {
    std::string one_more = formula_of_2048_bytes();
    // Replaces the final digit by a sign, which the next line follows with a new digit; the code
    // grows by a single byte, to 2049.
    one_more.back() = '-';   // "+1" becomes "+-" ...
    one_more += "1";         // ... "+-1": one NEG more
    EXPECT_EQ(raised_by(one_more), Err::FormulaTooLong);

    // Start marker, 96 "(", the value and ")" fill the 99 entries; one more "(" does not fit.
    EXPECT_EQ(raised_by(std::string(96, '(') + "1" + std::string(96, ')')), std::nullopt);
    EXPECT_EQ(raised_by(std::string(97, '(') + "1" + std::string(97, ')')), Err::ParseStackFull);
    // A minus waits on the stack for its operand just as an open parenthesis waits for its
    // partner, so a long run of signs reaches the same limit.
    EXPECT_EQ(raised_by(std::string(97, '-') + "1"), Err::ParseStackFull);
}

class CompileWithNames : public FormulaTest {};

TEST_F(CompileWithNames, NamesBecomeTheirRanges) {
    define_name("ONE", {1, 1, 1, 1});                    // B2
    define_name("SALES", {1, 1, 1, 4});                  // B2..B5
    // A defined name without a range; it must be refused at its first character, like an unknown
    // name.
    define_name("UNDEF", {kUnsetColumn, 0, kUnsetColumn, 0});
    // Words from names wrap at the size of the sheet, unlike typed ones: row 2 from C3 is -1 mod
    // 2048, 0x87FF, where a typed B2 gives 0xBFFF. ONE covers a single cell and so becomes a cell
    // reference, not a range.
    expect_codes({
        {"@SUM(SALES)", "02FF80FF87FF800280500103"},     // relative: column mod 256, row mod 2048
        {"@SUM(sales)", "02FF80FF87FF800280500103"},
        {"@SUM($SALES)", "020100010001000400500103"},
        {"ONE*2", "01FF80FF870502000B03"},
        {"@SUM(SALES,ONE)", "02FF80FF87FF80028001FF80FF87500203"},
        {"@SUM(UNDEF)", "error at 5"},
        {"@SUM(NOPE)", "error at 5"},
        {"ONE2", "error at 0"},                          // a name followed by a digit is not the name
    });
    // The name is read in full and then fails as a value, so the error is at 6, the end of the
    // text, and not at 1 where the name starts.
    expect_codes({{"+SALES", "error at 6"}}, CellRef{0, 0});   // a range used as a value
}

}  // namespace
}  // namespace clc
