// Formulas typed into cells: their code, their text in the panel, their
// values on the worksheet, and recalculation as the user sees it.
#include <fstream>
#include <iterator>

#include "scenario_fixture.h"

namespace clc::testing {
namespace {

using FormulaEntryTest = ScenarioTest;

constexpr const char* kErr = "7FF0000000000000";

TEST_F(FormulaEntryTest, SumOfTwoCellsIsCodedRelativeToItsOwnCell) {
    const std::string out = type("2{RIGHT}3~{GOTO}C3~+A1+B1~");
    EXPECT_EQ(cell(out, "C3"), "C3 formula FF 4014000000000000 01FEBFFEBF01FFBFFEBF0903");
    EXPECT_EQ(screen_row(out, 0), cell_line("C3: +A1+B1"));
    EXPECT_EQ(screen_row(out, 6), "3" + at(28, "5"));

    // Without the "+" the same text is a label.
    EXPECT_EQ(cell(type("A1+B1~"), "A1"), "A1 label FF 'A1+B1");
}

// Entries that start like a value but are no number for the reader are
// compiled, and these fail where the reader or the parser stopped.
TEST_F(FormulaEntryTest, AlmostNumbersStopInEditWhereCompilingStopped) {
    const struct {
        const char* typed;
        int cursor;
    } cases[] = {{"1.2.3", 5}, {"-$5", 1}, {".", 0}, {"45 67", 2}, {"1E100", 0}, {"5E2%", 3}};
    for (const auto& c : cases) {
        const std::string out = type(std::string(c.typed) + "~");
        EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "EDIT")) << c.typed;
        EXPECT_EQ(screen_row(out, 1), c.typed) << c.typed;
        EXPECT_EQ(g_screen.cursor_column, c.cursor) << c.typed;
        EXPECT_EQ(cell(out, "A1"), "") << c.typed;
    }
}

TEST_F(FormulaEntryTest, OperatorPrecedence) {
    const std::string out = type("2^3^2{DOWN}-2^2{DOWN}2*-3{DOWN}1+2=3{DOWN}1+2*3{DOWN}(1+2)*3{DOWN}");
    EXPECT_EQ(formula_value(out, "A1"), "4050000000000000");   // (2^3)^2 = 64
    EXPECT_EQ(formula_value(out, "A2"), "C010000000000000");   // -(2^2) = -4
    EXPECT_EQ(formula_value(out, "A3"), "C018000000000000");   // -6
    EXPECT_EQ(formula_value(out, "A4"), "3FF0000000000000");   // (1+2)=3 is true
    EXPECT_EQ(formula_value(out, "A5"), "401C000000000000");   // 7
    EXPECT_EQ(formula_value(out, "A6"), "4022000000000000");   // 9
    const char* shown[] = {"64", "-4", "-6", "1", "7", "9"};
    for (int r = 0; r < 6; ++r) {
        const std::string number = std::to_string(r + 1);
        std::string row = number + std::string(static_cast<size_t>(12 - std::string(shown[r]).size()) - number.size(), ' ') +
                          shown[r];
        EXPECT_EQ(screen_row(out, 4 + r), row) << r;
    }
}

TEST_F(FormulaEntryTest, PanelShowsTheFormulaAsWritten) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"+A1+B1", "+A1+B1"},
        {"@SUM(A1..B2)", "@SUM(A1..B2)"},
        {"@sum(a1.b2)", "@SUM(A1..B2)"},
        {"(A1+B1)*2", "(A1+B1)*2"},
        {"+A1-(-B1)", "+A1-(-B1)"},
        {"+$A$1*-B$2", "+$A$1*-B$2"},
        {"3*A1", "3*A1"},
        {"1.5+A1", "1.5+A1"},
    };
    for (const Case& c : cases) {
        const std::string out = type(std::string("{GOTO}D5~") + c.typed + "~");
        EXPECT_EQ(screen_row(out, 0), cell_line(std::string("D5: ") + c.shown)) << c.typed;
        // EDIT brings back the same text to change.
        EXPECT_EQ(screen_row(type(std::string("{GOTO}D5~") + c.typed + "~{EDIT}"), 1), c.shown) << c.typed;
    }
}

TEST_F(FormulaEntryTest, SyntaxErrorKeepsTheLineInEditAtTheError) {
    const std::string typed = "@SUM(A1..A3)+@TOTAL(A1)";
    std::string out = type("4~" + typed + "~");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 4", "EDIT"));
    EXPECT_EQ(screen_row(out, 1), typed);
    EXPECT_EQ(g_screen.cursor_column, 13);   // on the unknown name
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 4");

    // Mended there, it is stored.
    out = type("4{RIGHT}" + typed + "~{DEL 6}@SUM~");
    EXPECT_EQ(screen_row(out, 0), cell_line("B1: @SUM(A1..A3)+@SUM(A1)"));
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "4") + at(8, "8"));

    // ESC twice gives up the entry.
    out = type("4~" + typed + "~{ESC}{ESC}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1: 4"));
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 4");
}

TEST_F(FormulaEntryTest, ListFunctionsSkipBlanksAndCountLabelsAsZero) {
    // A1 5, A2 blank, A3 a label; C1 and C2 blank.
    const std::string out = type(
        "5{DOWN}{DOWN}x~{GOTO}B1~"
        "@SUM(A1..A3){DOWN}@COUNT(A1..A3){DOWN}@AVG(A1..A3){DOWN}@COUNT(A2){DOWN}"
        "@MIN(C1..C2){DOWN}@MAX(A1..A3,7){DOWN}1/0{DOWN}@SUM(A1..A3)/@COUNT(C1..C2){DOWN}");
    const char* values[] = {"4014000000000000", "4000000000000000", "4004000000000000", "3FF0000000000000",
                            kErr, "401C000000000000", kErr, kErr};
    for (int r = 0; r < 8; ++r) {
        const std::string address = "B" + std::to_string(r + 1);
        EXPECT_EQ(formula_value(out, address), values[r]) << address;
    }
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "5") + at(8, "5"));
    EXPECT_EQ(screen_row(out, 6), "3   x" + at(13, "2.5"));
    EXPECT_EQ(screen_row(out, 8), "5" + at(17, "ERR"));
    EXPECT_EQ(screen_row(out, 10), "7" + at(17, "ERR"));
}

TEST_F(FormulaEntryTest, CircularReferenceShowsCircAndEachRecalculationGoesOnePassFurther) {
    std::string out = type("+B1+1{RIGHT}+A1+1~");
    EXPECT_EQ(screen_row(out, 24), at(51, "CIRC"));
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "1") + at(8, "2"));

    out = type("+B1+1{RIGHT}+A1+1~{CALC}");
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "3") + at(8, "4"));
    EXPECT_EQ(screen_row(out, 24), at(51, "CIRC"));

    // Five passes a recalculation with an iteration count of 5.
    out = type("+B1+1{RIGHT}+A1+1~/WGRI5~{CALC}");
    EXPECT_EQ(screen_row(out, 4), "1" + at(9, "11") + at(7, "12"));

    // Breaking the loop clears CIRC at the next ordering.
    out = type("+B1+1{RIGHT}+A1+1~7~");
    EXPECT_EQ(screen_row(out, 24), "");
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "8") + at(8, "7"));
}

TEST_F(FormulaEntryTest, ManualRecalculationWaitsForTheCalcKey) {
    const std::string setup = "{RIGHT}+A1*2~/WGRM{LEFT}5{RIGHT 2}+A1+1~";
    std::string out = type(setup);
    // The new formula has its value at once; the older one is stale.
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "5") + at(8, "0") + at(8, "6"));
    EXPECT_EQ(screen_row(out, 24), at(56, "CALC"));

    out = type(setup + "{CALC}");
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "5") + at(7, "10") + at(8, "6"));
    EXPECT_EQ(screen_row(out, 24), "");

    // Back to automatic: nothing is recalculated until the next change.
    out = type(setup + "/WGRA");
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "5") + at(8, "0") + at(8, "6"));
    EXPECT_EQ(screen_row(out, 24), at(56, "CALC"));
    out = type(setup + "/WGRA{LEFT 2}3~");
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "3") + at(8, "6") + at(8, "4"));
    EXPECT_EQ(screen_row(out, 24), "");
}

TEST_F(FormulaEntryTest, NaturalOrderGetsAChainEnteredBeforeItsSourcesRight) {
    // A1 needs B1, which needs C1, which needs D1: each formula is typed
    // before the cell it refers to.
    const std::string chain = "+B1*2{RIGHT}+C1*2{RIGHT}+D1*2{RIGHT}3~";
    std::string out = type(chain);
    EXPECT_EQ(screen_row(out, 4), "1" + at(9, "24") + at(7, "12") + at(8, "6") + at(8, "3"));

    // Rowwise order takes them left to right: one pass leaves A1 and B1 behind.
    out = type("/WGRR" + chain);
    EXPECT_EQ(screen_row(out, 4), "1" + at(10, "0") + at(8, "0") + at(8, "6") + at(8, "3"));
}

// A worksheet file whose formula code is damaged: the error is shown as the
// file's recalculation meets it, code without its END with the pointer moved
// to the formula; after Esc the cells are as read and READY waits there.
TEST_F(FormulaEntryTest, DamagedFormulaCodeFromAFileIsReportedAtItsRecalculation) {
    const struct {
        int from_end;   // the code byte changed to opcode 98, counted from the record's end
        const char* message;
        const char* pointer;
        const char* name;
    } cases[] = {{1, "Illegal formula", "B3: +A1*2", "CUT"}, {2, "Formula computation error", "A1: 5", "OPCODE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string name = c.name;
        type("5{DOWN 2}{RIGHT}+A1*2~{HOME}/FS" + name + "~");   // saved with the pointer at A1
        const std::filesystem::path file = dir_.path() / (name + ".WKS");
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Records: 16-bit type, 16-bit length, data; 0x10 is a formula cell,
        // its code last.
        size_t at = 0;
        auto word = [&bytes](size_t i) { return uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8; };
        while (at + 4 <= bytes.size() && word(at) != 0x10) at += 4 + word(at + 2);
        ASSERT_LT(at + 4, bytes.size());
        bytes[at + 4 + word(at + 2) - c.from_end] = char(98);
        std::ofstream(file, std::ios::binary) << bytes;

        std::string out = type("/FR" + name + "~");
        EXPECT_EQ(screen_row(out, 24), c.message);
        EXPECT_EQ(screen_row(out, 0).substr(75), "ERROR");
        out = type("/FR" + name + "~{ESC}");
        EXPECT_EQ(screen_row(out, 0), cell_line(c.pointer));
        EXPECT_EQ(screen_row(out, 24), "");
        EXPECT_EQ(cell(out, "A1"), "A1 integer FF 5");
        EXPECT_EQ(formula_value(out, "B3"), "4024000000000000");   // the value the file holds
    }
}

}  // namespace
}  // namespace clc::testing
