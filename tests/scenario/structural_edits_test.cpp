// /Copy, /Move, /Range Erase and /Worksheet Insert and Delete as the user
// sees them: the cells and their code afterwards, the formulas as the panel
// shows them, and what each refuses.
#include "scenario_fixture.h"

namespace clc::testing {
namespace {

class EditTest : public ScenarioTest {
protected:
    // The panel line of each cell after the keys, without the mode.
    std::vector<std::string> panels(const std::string& keys, const std::vector<std::string>& cells) {
        std::vector<std::string> shown;
        for (const std::string& c : cells) {
            const std::string out = type(keys + "{GOTO}" + c + "~");
            std::string row = screen_row(out, 0);
            row = row.substr(0, row.find("  "));   // the mode indicator off
            shown.push_back(row);
        }
        return shown;
    }

    // The error message on the bottom row.
    std::string message(const std::string& out) const { return screen_row(out, rows_ - 1); }
};

TEST_F(EditTest, CopyMovesRelativeReferencesWithTheCopyAndKeepsAbsoluteOnes) {
    const std::string setup = "{GOTO}B1~+A1~{GOTO}C1~+$A$1~";
    EXPECT_EQ(panels(setup + "{GOTO}B1~/cB1..C1~B2..B4~", {"B2", "B4", "C2", "C4"}),
              (std::vector<std::string>{"B2: +A2", "B4: +A4", "C2: +$A$1", "C4: +$A$1"}));
    // The code is copied byte for byte.
    const std::string out = type(setup + "/cB1~B2~");
    EXPECT_EQ(cell(out, "B2").substr(3), cell(out, "B1").substr(3));
    // Column A less one is IV.
    EXPECT_EQ(panels(setup + "/cB1~A3~", {"A3"}), (std::vector<std::string>{"A3: +IV3"}));
}

TEST_F(EditTest, AnOverlappingCopyReadsWhatItHasWritten) {
    const std::string out = type("1{DOWN}2{DOWN}3{HOME}/cA1..A3~A2~");
    EXPECT_EQ(cell(out, "A2"), "A2 integer FF 1");
    EXPECT_EQ(cell(out, "A3"), "A3 integer FF 1");
    EXPECT_EQ(cell(out, "A4"), "A4 integer FF 1");
}

TEST_F(EditTest, CopyingABlankFormattedCellBlanksTheTargetWithTheFormat) {
    const std::string out = type("{GOTO}B1~5~{HOME}/rff2~~/cA1~B1~");
    EXPECT_EQ(cell(out, "A1"), "A1 blank 82");
    EXPECT_EQ(cell(out, "B1"), "B1 blank 82");
}

TEST_F(EditTest, WithManualRecalculationACopiedFormulaIsEvaluatedAsItIsCopied) {
    // B1 keeps its old value, its copy in B2 has the value of A2.
    const std::string out = type("/wgrm5~{GOTO}B1~+A1~{GOTO}A2~7~{GOTO}A1~6~/cB1~B2~");
    EXPECT_EQ(formula_value(out, "B1"), "4014000000000000");   // 5
    EXPECT_EQ(formula_value(out, "B2"), "401C000000000000");   // 7
}

TEST_F(EditTest, MoveKeepsReferencesOnTheirCellsAndDestroysOverwrittenOnes) {
    // A2 (+A1) moves with A1; D1 follows A1 to C1; C2, overwritten, is ERR for D2.
    const std::string keys = "1{DOWN}+A1~{GOTO}C2~9~{GOTO}D1~+A1~{DOWN}+C2~{DOWN}@SUM(A1..A5)~{HOME}/mA1..A2~C1~";
    EXPECT_EQ(panels(keys, {"C1", "C2", "D1", "D2", "D3", "A1"}),
              (std::vector<std::string>{"C1: 1", "C2: +C1", "D1: +C1", "D2: +ERR", "D3: @SUM(C1..A5)", "A1:"}));
}

TEST_F(EditTest, MoveIntoAProtectedCellStopsBeforeAnySlotMoves) {
    const std::string out = type("1~{GOTO}C1~+A1~{HOME}/wgpe/mA1~B1~");
    EXPECT_EQ(message(out), "Protected cell");
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 1");
    EXPECT_EQ(cell(out, "B1"), "");
}

TEST_F(EditTest, RangeEraseEmptiesTheCellsAndKeepsTheirFormats) {
    const std::string out = type("1{RIGHT}2{RIGHT}3{HOME}/rff2~A1~/reA1..B1~");
    EXPECT_EQ(cell(out, "A1"), "A1 blank 82");
    EXPECT_EQ(cell(out, "B1"), "");
    EXPECT_EQ(cell(out, "C1"), "C1 integer FF 3");
}

TEST_F(EditTest, EraseCopyAndDeleteStopAtTheFirstProtectedCellColumnByColumn) {
    // 1 2 / 4 3 in A1..B2, all but A2 unprotected.
    const std::string sheet = "1{RIGHT}2{DOWN}3{LEFT}4{HOME}/ruA1..B1~/ruB2~/wgpe";
    struct Case {
        const char* command;
        std::vector<std::string> cells;   // A1, A2, B1, B2
    };
    const Case cases[] = {
        {"/reA1..B2~", {"A1 blank 7F", "A2 integer FF 4", "B1 integer 7F 2", "B2 integer 7F 3"}},
        {"/cB1..B2~A1~", {"A1 integer 7F 2", "A2 integer FF 4", "B1 integer 7F 2", "B2 integer 7F 3"}},
        {"/wdcA1..B1~", {"A1 blank 7F", "A2 integer FF 4", "B1 integer 7F 2", "B2 integer 7F 3"}},
        {"/wdrA1..A2~", {"A1 blank 7F", "A2 integer FF 4", "B1 integer 7F 2", "B2 integer 7F 3"}},
    };
    for (const Case& c : cases) {
        const std::string out = type(sheet + c.command);
        EXPECT_EQ(message(out), "Protected cell") << c.command;
        std::vector<std::string> cells;
        for (const char* a : {"A1", "A2", "B1", "B2"}) cells.push_back(cell(out, a));
        EXPECT_EQ(cells, c.cells) << c.command;
    }
}

TEST_F(EditTest, InsertColumnShiftsCellsReferencesAndWidths) {
    const std::string keys = "{GOTO}A5~1~{GOTO}C5~3~{GOTO}E1~+C5+A5+$B$1~{GOTO}B1~/wcs12~{HOME}/wicB1~";
    EXPECT_EQ(panels(keys, {"F1", "D5", "A5"}), (std::vector<std::string>{"F1: +D5+A5+$C$1", "D5: 3", "A5: 1"}));
    // B now has the global width, C the 12 that B had.
    const std::string out = type(keys);
    EXPECT_EQ(screen_row(out, 3), "        A        B         C          D        E        F        G");
}

TEST_F(EditTest, InsertColumnRefusesToPushCellsPastColumnIV) {
    const std::string out = type("1~{GOTO}IV1~2~{HOME}/wicB1~");
    EXPECT_EQ(message(out), "Worksheet full");
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 1");
    EXPECT_EQ(cell(out, "IV1"), "IV1 integer FF 2");
}

TEST_F(EditTest, InsertWithProtectionOnMovesNothing) {
    const std::string out = type("{GOTO}B1~2~/wgpe/wicA1~");
    EXPECT_EQ(message(out), "Protected cell");
    EXPECT_EQ(cell(out, "B1"), "B1 integer FF 2");
}

TEST_F(EditTest, DeleteColumnDestroysReferencesIntoItAndPullsTheRestLeft) {
    const std::string keys = "{GOTO}D1~+B5+C5~{DOWN}@SUM(A1..C1)~{DOWN}@SUM(B1..C1)~{GOTO}C5~7~{HOME}/wdcB1~";
    EXPECT_EQ(panels(keys, {"C1", "C2", "C3", "B5"}),
              (std::vector<std::string>{"C1: +ERR+B5", "C2: @SUM(A1..B1)", "C3: @SUM(ERR)", "B5: 7"}));
    // C's width of 12 moves to B.
    const std::string out = type("{GOTO}C1~/wcs12~{HOME}/wdcB1~");
    EXPECT_EQ(screen_row(out, 3), "        A         B          C        D        E        F        G");
}

TEST_F(EditTest, RowsInsertAndDeleteLikeColumns) {
    const std::string keys = "{GOTO}A3~5~{GOTO}C1~+A3*2~{DOWN}+A$4~";
    EXPECT_EQ(panels(keys + "/wirA2..A3~", {"C1", "C4", "A5"}),
              (std::vector<std::string>{"C1: +A5*2", "C4: +A$6", "A5: 5"}));
    EXPECT_EQ(panels(keys + "{GOTO}A3~/wdr~", {"C1", "C2", "A3"}),
              (std::vector<std::string>{"C1: +ERR*2", "C2: +A$3", "A3:"}));
}

TEST_F(EditTest, EscAtToAsksFromAgainAndEscAtFromLeavesTheCommand) {
    const std::string out = type("1~/mA1~{ESC}");
    EXPECT_EQ(screen_row(out, 1).substr(0, 26), "Enter range to move FROM: ");
    const std::string left = type("1~/wdc{ESC}{ESC}");   // the first ESC lets go of the anchor
    EXPECT_EQ(screen_row(left, 1).substr(0, 6), "Column");
    EXPECT_EQ(cell(left, "A1"), "A1 integer FF 1");
}

}  // namespace
}  // namespace clc::testing
