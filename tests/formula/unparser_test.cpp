/*
 * Checks that compiled formula code is written back as text that means the same thing. Most tests
 * go through round_trip, which compiles text into the shared g_compile_buffer, copies the bytes
 * out and hands them to unparsed, which collects the output in g_sink_text. Other tests feed
 * hand-made bytes, or compile the resulting text again and compare the two codes as hex. Both
 * buffers are global and are overwritten by the next call, so results are copied before anything
 * else runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/compiler.h"
#include "sheet/opcodes.h"
#include "formula/unparser.h"
#include "formula_fixture.h"
#include "number/format.h"
#include "number/format_code.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// The sink adds to g_sink_text, so the text is cleared first; otherwise a second call would return
// both formulas joined. Cells default to C3, which leaves room for negative distances such as B2,
// one column left and one row up.
std::string unparsed(std::span<const uint8_t> code, CellRef cell = C3, bool names = false) {
    g_sink_text.clear();
    unparse_formula(code, cell, names, sink);
    return g_sink_text;
}

// Compiled for `at`, written back as seen from `shown` (a copy's cell).
std::string round_trip(const char* text, CellRef at = C3, CellRef shown = C3, bool names = false) {
    CompileResult r = compile_formula(text, at);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a string. The early return then keeps a failed compile from being unparsed.
    EXPECT_TRUE(r.ok) << text;
    if (!r.ok) return "";
    // Only the first r.length bytes belong to this formula; the rest of the buffer is not part of
    // the result.
    const std::vector<uint8_t> code(g_compile_buffer.begin(), g_compile_buffer.begin() + r.length);
    return unparsed(code, shown, names);
}

// Text comes back in one standard form: letters in capitals, constants by value (1.5E1 gives 15),
// typed parentheses kept. A plus is put in front when the text would begin with a reference, so
// A1+B1 gains one while 2*A1 and -A1^2 do not.
TEST(UnparseFormula, TextOfCompiledFormulas) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"A1+B1", "+A1+B1"},
        {"a1+@sum(b1..b2)", "+A1+@SUM(B1..B2)"},
        {"@SUM(A1..B2)", "@SUM(A1..B2)"},
        {"(A1+B1)*2", "(A1+B1)*2"},
        {"2*(3+4)", "2*(3+4)"},
        {"-A1^2", "-A1^2"},
        {"A1-(-B1)", "+A1-(-B1)"},
        {"A1-+B1", "+A1-+B1"},
        {"2*A1", "2*A1"},
        {"1.5*A1", "1.5*A1"},
        {"((1))", "((1))"},
        {"--1", "--1"},
        {"2^3^2", "2^3^2"},
        {"1+2*3", "1+2*3"},
        {"(1+2)*3", "(1+2)*3"},
        {"1+2=3", "1+2=3"},
        {"#NOT#A1=1", "#NOT#A1=1"},
        {"#not#(A1=1)#or#0", "#NOT#(A1=1)#OR#0"},
        {"A1<>B1#AND#A2>=B2#OR#A3<=B3", "+A1<>B1#AND#A2>=B2#OR#A3<=B3"},
        {"@IF(A1>0,@SUM(B1..B5),@NA)", "@IF(A1>0,@SUM(B1..B5),@NA)"},
        {"@CHOOSE(A1,1,2,3)", "@CHOOSE(A1,1,2,3)"},
        {"@ROUND(@PI*2,2)", "@ROUND(@PI*2,2)"},
        {"@SUM(A1..B2,3)", "@SUM(A1..B2,3)"},
        {"@SUM((A1..B2))", "@SUM((A1..B2))"},
        {"@VLOOKUP(A1,$B$1..$C$9,1)", "@VLOOKUP(A1,$B$1..$C$9,1)"},
        {"@SUM(B2..A1)", "@SUM(B2..A1)"},            // corners as stored
        {"$A$1+A$1+$A1", "+$A$1+A$1+$A1"},
        {"A1..A1", "+A1"},
        {"1.5E1", "15"},
        {"5%", "0.05"},
        {"40000", "40000"},
        {"1/3", "1/3"},
    };
    for (const auto& c : cases) EXPECT_EQ(round_trip(c.typed), c.shown) << c.typed;
}

TEST(UnparseFormula, TextCompilesToTheSameCode) {
    // Each entry is already in the standard form, so the text must match exactly as well as the
    // code.
    const char* formulas[] = {
        "+A1+B1", "@SUM(A1..B2,3)", "(A1+B1)*2", "+A1-(-B1)", "#NOT#(A1=1)#OR#0", "@IF(A1>0,@SUM(B1..B5),@NA)",
        "@CHOOSE(A1,1,2,3)", "+$A$1+A$1+$A1", "@SUM((A1..B2))", "0.5+1.25*A1", "@DSUM($A$1..$D$9,2,F1..F2)",
        "-(-(-1))", "@ATAN2(1,@SQRT(2))/@PI",
    };
    for (const char* text : formulas) {
        const char* body = text[0] == '+' ? text + 1 : text;   // as cell entry passes it
        CompileResult first = compile_formula(body, C3);
        ASSERT_TRUE(first.ok) << text;
        // This copy must be taken before the second compile below, which writes over
        // g_compile_buffer.
        const std::vector<uint8_t> code(g_compile_buffer.begin(), g_compile_buffer.begin() + first.length);
        const std::string shown = unparsed(code);
        EXPECT_EQ(shown, text);
        // The plus added before a leading reference is dropped again; compiled as typed, it would
        // be a unary plus and the codes would differ.
        const char* again = shown[0] == '+' ? shown.c_str() + 1 : shown.c_str();
        CompileResult second = compile_formula(again, C3);
        ASSERT_TRUE(second.ok) << shown;
        EXPECT_EQ(hex({g_compile_buffer.data(), second.length}), hex(code)) << text;
    }
}

TEST(UnparseFormula, CopiedCodeShowsShiftedReferences) {
    // Cells are given as column, row, counted from 0, so D3 is {3, 2}.
    const CellRef D3{3, 2}, C4{2, 3}, A1{0, 0};
    EXPECT_EQ(round_trip("A1+$B$1+$A2+C$3", C3, D3), "+B1+$B$1+$A2+D$3");
    EXPECT_EQ(round_trip("@SUM(A1..B2)", C3, C4), "@SUM(A2..B3)");
    // Seen from C3, B1 is one column left and two rows up. From A1 that gives column -1, which
    // wraps to 255 (IV), and row index -2, which wraps to 2046 (row 2047).
    EXPECT_EQ(round_trip("B1", C3, A1), "+IV2047");   // distances wrap round the sheet
}

TEST(UnparseFormula, CodeNotMadeByTheCompiler) {
    const struct {
        // Hex bytes in postfix order, with 16-bit words low byte first: 05FBFF is a constant
        // holding FFFB, which is -5.
        const char* code;
        const char* shown;
    } cases[] = {
        {"01FFFFFFFF03", "+ERR"},                                  // a destroyed reference
        {"02FFFFFFFF01000100500103", "@SUM(ERR)"},                // one destroyed corner
        {"0201000100FFFF0000500103", "@SUM(ERR)"},
        {"050100" "01FFFFFFFF" "0903", "1+ERR"},
        {"05FBFF03", "-5"},                                        // CONST16 is signed
        {"00000000000000F07F03", "ERR"},                            // the stored ERR and NA patterns
        {"00000000000000F0FF03", "NA"},
        {"00" "5A62D7D718E77469" "03", "********"},                // 1E200 does not fit even in scientific
        {"0201000100010001005001" "03", "@SUM($B$2)"},              // equal words: one corner
        {"0201000100FFBFFFBF5001" "03", "@SUM($B$2..B2)"},          // one cell, but the words differ
        {"05010005020009", "1+2"},                                 // no END: stops at the end of the code
        {"0501006305020009", "1"},                                 // an invalid opcode ends the text
        {"01FEBF", ""},                                            // an item cut short
    };
    for (const auto& c : cases) EXPECT_EQ(unparsed(bytes_of(c.code)), c.shown) << c.code;
}

// Constants read as the General format writes them with no field.
TEST(UnparseFormula, StoredConstantsInGeneralFormat) {
    for (double v : {1e-9, 1e99, 1.0 / 3, 123456789012345.0}) {
        // One opcode byte, eight bytes of stored value and the END byte make ten.
        uint8_t code[10] = {uint8_t(Op::CONST8)};
        // The value passes through the number stack so that pop_stored writes it in the form that
        // formula code holds.
        push_double(v);
        pop_stored(&code[1]);
        code[9] = uint8_t(Op::END);
        char expected[kRenderedMax + 1];
        const int n = format_real(from_double(v), kFormatGeneral, 0, expected);
        EXPECT_EQ(unparsed(code), std::string(expected, size_t(n))) << v;
    }
}

// Random formulas of every construct, compiled in random cells: the text
// written back compiles to the same code.
class RandomFormula {
public:
    explicit RandomFormula(uint32_t seed) : seed_(seed) {}
    int below(int n) {
        // Unsigned arithmetic wraps, which the generator relies on. The low 8 bits are dropped
        // because they repeat after short periods, and the 24 bits left are never negative as an
        // int. n must be above 0.
        seed_ = seed_ * 1103515245u + 12345u;
        return int((seed_ >> 8) % unsigned(n));
    }
    std::string value(int depth) {
        // Depth falls by one at each nesting, so recursion ends here in a plain number or address.
        if (depth == 0) return below(2) ? number() : address();
        static const char* const binary[] = {"+", "-", "*", "/", "^", "=", "<>", "<=", ">=", "<", ">", "#AND#", "#OR#"};
        static const char* const unary[] = {"-", "+", "#NOT#"};
        static const char* const one_argument[] = {"@ABS(", "@INT(", "@SQRT(", "@ISNA(", "@YEAR("};
        static const char* const no_arguments[] = {"@PI", "@NA", "@ERR", "@TRUE", "@RAND"};
        switch (below(8)) {
        case 0: return number();
        case 1: return address();
        case 2: return "(" + value(depth - 1) + ")";
        case 3: return unary[below(3)] + value(depth - 1);
        case 4: return one_argument[below(5)] + value(depth - 1) + ")";
        case 5: return list(depth);
        case 6: return no_arguments[below(5)];
        // Operands are joined without parentheses, so precedence decides how the text compiles,
        // and the text written back must preserve that grouping.
        default: return value(depth - 1) + binary[below(13)] + value(depth - 1);
        }
    }

private:
    std::string address() {
        std::string t = below(2) ? "$" : "";
        const int col = below(256);
        // Columns run from 0 to 255. For 255, 255 / 26 is 9, giving I, and the remainder 21 gives
        // V: IV.
        if (col >= 26) t += char('A' + col / 26 - 1);
        t += char('A' + col % 26);
        if (below(2)) t += "$";
        return t + std::to_string(below(2048) + 1);
    }
    std::string number() {
        switch (below(5)) {
        case 0: return std::to_string(below(40000));
        case 1: return std::to_string(below(1000)) + "." + std::to_string(below(1000));
        case 2: return "." + std::to_string(below(100));
        case 3: return std::to_string(below(99)) + "E" + std::to_string(below(20));
        default: return std::to_string(below(100)) + "%";
        }
    }
    // @SUM takes ranges among its arguments, @CHOOSE only values.
    std::string list(int depth) {
        const bool sum = below(2);
        std::string s = sum ? "@SUM(" : "@CHOOSE(";
        for (int i = 0, n = 1 + below(4); i < n; ++i) {
            if (i > 0) s += ",";
            // list is reached only with depth 1 or more, so depth - 1 never goes below 0.
            s += sum && below(2) ? address() + ".." + address() : value(depth - 1);
        }
        return s + ")";
    }
    uint32_t seed_;
};

TEST(UnparseFormula, RandomFormulasCompileBackToTheSameCode) {
    RandomFormula random(12345);
    for (int i = 0; i < 10000; ++i) {
        const std::string text = random.value(4);
        if (text[0] == '+') continue;   // cell entry would drop that unary plus
        // Any cell of the sheet may be chosen, so distances to the random addresses may run either
        // way and near the edges.
        const CellRef at{uint16_t(random.below(256)), uint16_t(random.below(2048))};
        const CompileResult first = compile_formula(text.c_str(), at);
        ASSERT_TRUE(first.ok) << text;
        const std::vector<uint8_t> code(g_compile_buffer.begin(), g_compile_buffer.begin() + first.length);
        // The text is not compared with what was typed, since 5% comes back as 0.05; only the code
        // has to agree.
        const std::string shown = unparsed(code, at);
        const CompileResult second = compile_formula(shown.c_str() + (shown[0] == '+' ? 1 : 0), at);
        ASSERT_TRUE(second.ok) << text << " shown as " << shown;
        ASSERT_EQ(hex({g_compile_buffer.data(), second.length}), hex(code)) << text << " shown as " << shown;
    }
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
class UnparseWithNames : public FormulaTest {};

TEST_F(UnparseWithNames, ReferencesCoveringANameShowTheName) {
    define_name("ALSO", {1, 1, 1, 4});
    define_name("ONE", {4, 4, 4, 4});       // E5
    define_name("SALES", {1, 1, 1, 4});     // B2..B5, the same range as ALSO
    // B2..B6 contains the B2..B4 case below, which still shows addresses: a name is used only for
    // exactly its own range.
    define_name("ZED", {1, 1, 1, 5});
    const struct {
        const char* typed;
        bool names;
        const char* shown;
    } cases[] = {
        {"@SUM(B2..B5)", true, "@SUM(ALSO)"},       // the alphabetically first of two
        {"@SUM(B2..B5)", false, "@SUM(B2..B5)"},    // EDIT shows addresses
        {"@SUM($B$2..$B$5)", true, "@SUM($ALSO)"},
        {"@SUM($B2..B$5)", true, "@SUM(ALSO)"},     // mixed words: the name without "$"
        {"@SUM(B5..B2)", true, "@SUM(ALSO)"},       // corners put in order first
        {"@SUM(B2..B4)", true, "@SUM(B2..B4)"},
        {"E5*2", true, "+ONE*2"},
        {"$E$5", true, "+$ONE"},
    };
    for (const auto& c : cases) EXPECT_EQ(round_trip(c.typed, C3, C3, c.names), c.shown) << c.typed;
}

// A name that would not read back as itself is not shown.
TEST_F(UnparseWithNames, NamesThatWouldReadAsSomethingElseAreNotShown) {
    define_name("A1", {2, 2, 2, 2});     // C3: the address A1 wins over it
    define_name("1ST", {3, 3, 3, 3});    // D4: would read as the number 1
    define_name("IV", {4, 4, 4, 4});     // E5: only a column, so a name
    // The reference is absolute, so the name would appear as $A1, which reads back as an address
    // in column A.
    EXPECT_EQ(round_trip("$C$3", C3, C3, true), "+$C$3");
    EXPECT_EQ(round_trip("D4", C3, C3, true), "+D4");
    EXPECT_EQ(round_trip("E5", C3, C3, true), "+IV");
}

}  // namespace
}  // namespace clc
