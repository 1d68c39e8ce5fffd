// The data commands end to end: keys typed in READY, the cells they leave.
#include <string>
#include <vector>

#include "scenario/scenario_fixture.h"
#include "data/justify.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "support/fresh_worksheet.h"

namespace clc::testing {
namespace {

class DataCommandsTest : public ScenarioTest {
protected:
    // The listing lines of the cells named, "" for a cell not listed.
    std::vector<std::string> cells(const std::string& out, const std::vector<std::string>& addresses) const {
        std::vector<std::string> lines;
        for (const std::string& a : addresses) lines.push_back(cell(out, a));
        return lines;
    }

    // The texts of the labels named, after their prefixes, joined by blanks.
    std::string texts(const std::string& out, const std::vector<std::string>& addresses) const {
        std::string joined;
        for (const std::string& a : addresses) {
            const std::string line = cell(out, a);
            joined += (joined.empty() ? "" : " ") + line.substr(line.rfind('\'') + 1);
        }
        return joined;
    }

    // The bottom row, where errors are shown.
    std::string message(const std::string& out) const { return screen_row(out, 24); }
};

using Lines = std::vector<std::string>;

TEST_F(DataCommandsTest, FillWritesTheSequenceDownEachColumnUpToTheStop) {
    struct Case {
        const char* keys;
        Lines expected;
    };
    const Case cases[] = {
        // The defaults 0, 1, 2047, column by column.
        {"/DFA1..B3~~~~",
         {"A1 integer FF 0", "A2 integer FF 1", "A3 integer FF 2", "B1 integer FF 3", "B2 integer FF 4",
          "B3 integer FF 5"}},
        // Counting down, the value that passes the stop written last.
        {"/DFA1..A5~10~-3~5~", {"A1 integer FF 10", "A2 integer FF 7", "A3 integer FF 4", "", ""}},
        // Stopping on the stop itself; formulas as values.
        {"/DFA1..A5~2*3~1+1~10~", {"A1 integer FF 6", "A2 integer FF 8", "A3 integer FF 10", "", ""}},
        // Upward, the value past the stop written too.
        {"/DFA1..A5~1~2~4~", {"A1 integer FF 1", "A2 integer FF 3", "A3 integer FF 5", "", ""}},
        // Step 0: the start in every cell while it is below the stop, else once.
        {"/DFA1..A5~5~0~9~",
         {"A1 integer FF 5", "A2 integer FF 5", "A3 integer FF 5", "A4 integer FF 5", "A5 integer FF 5"}},
        {"/DFA1..A5~5~0~5~", {"A1 integer FF 5", "", "", "", ""}},
        {"/DFA1..A5~5~0~1~", {"A1 integer FF 5", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const Lines addresses = c.expected.size() == 6 ? Lines{"A1", "A2", "A3", "B1", "B2", "B3"}
                                                       : Lines{"A1", "A2", "A3", "A4", "A5"};
        EXPECT_EQ(cells(type(c.keys), addresses), c.expected) << c.keys;
    }
}

TEST_F(DataCommandsTest, FillErasesTheRangeKeepingFormatsAndComputesEachValueFromItsIndex) {
    // A1..A2 hold labels first; 0.1 + 9 * 0.1 is the tenth value, where nine
    // additions would fall short of 1.
    const std::string out = type("'x~{DOWN}'y~{UP}/RFF2~A1..A2~/DFA1..A12~0.1~0.1~~");
    EXPECT_EQ(cell(out, "A1"), "A1 number 82 3FB999999999999A");
    EXPECT_EQ(cell(out, "A10"), "A10 number FF 3FF0000000000000");
    // Cells past the stop are erased too.
    const std::string stopped = type("'x~{DOWN}'y~{DOWN}'z~{UP 2}/DFA1..A3~1~1~1~");
    EXPECT_EQ(cells(stopped, {"A1", "A2", "A3"}), (Lines{"A1 integer FF 1", "", ""}));
}

TEST_F(DataCommandsTest, FillRemembersItsRangeAndValuesAndEscGoesBackAPrompt) {
    // ESC at Step returns to Start, showing what was entered.
    std::string out = type("/DFA1..A3~5~{ESC}");
    EXPECT_EQ(screen_row(out, 0), cell_line("A1:", "EDIT"));
    EXPECT_EQ(screen_row(out, 2), "Start: 5");
    // The next Fill offers the last range and values.
    out = type("/DFA1..A3~5~~~/DF~~");
    EXPECT_EQ(screen_row(out, 1), "Enter Fill range: A1..A3");
    EXPECT_EQ(screen_row(out, 2), "Start: 5                  Step: 1");
}

TEST_F(DataCommandsTest, FillStoppedByAnErrorKeepsWhatWasDone) {
    // A protected A3 stops the fill after A1 and A2 are written.
    std::string out = type("/RUA1..A2~/WGPE/DFA1..A5~~~~");
    EXPECT_EQ(message(out), "Protected cell");
    EXPECT_EQ(cells(out, {"A1", "A2", "A3"}), (Lines{"A1 integer 7F 0", "A2 integer 7F 1", ""}));
    // A Step that does not compile ends the command; the range and the
    // Start entered before it stay set, the Step keeps its old value.
    out = type("/DFA1..A3~7~2+~");
    EXPECT_EQ(message(out), "Illegal number input");
    EXPECT_EQ(cell(out, "A1"), "");
    out = type("/DFA1..A3~7~2+~~/DF~~");
    EXPECT_EQ(screen_row(out, 1), "Enter Fill range: A1..A3");
    EXPECT_EQ(screen_row(out, 2), "Start: 7                  Step: 1");
}

TEST_F(DataCommandsTest, PromptsShareTheirRowByHalvesAndThirdsOfTheScreen) {
    // 90 columns: halves at 45, thirds at 30 and 60.
    struct Case {
        const char* keys;
        int row;
        std::string shown;
    };
    const Case cases[] = {
        {"/DFA1..A3~~~", 2, "Start: 0" + std::string(22, ' ') + "Step: 1" + std::string(23, ' ') + "Stop: 2047"},
        {"/DT1A1..C3~", 1, "Enter Table range: A1..C3" + std::string(20, ' ') + "Enter Input cell 1: A1"},
        {"/DT2A1..C3~D1~", 1,
         "Enter Table range: A1..C3     Enter Input cell 1: D1" + std::string(8, ' ') + "Enter Input cell 2: A1"},
        {"/DDA1..A3~", 1, "Enter Values range: A1..A3" + std::string(19, ' ') + "Enter Bin range: A1"},
        // ESC goes back a prompt, from the first to the menu.
        {"/DT2A1..C3~D1~{ESC}{ESC}", 1, "Enter Table range: A1..C3"},
        {"/DT2A1..C3~D1~{ESC}{ESC}{ESC}{ESC}", 1, "1  2  Reset"},
        {"/DDA1..A3~{ESC}", 1, "Enter Values range: A1..A3"},
        {"/DDA1..A3~{ESC}{ESC}{ESC}", 1, "Fill  Table  Sort  Query  Distribution"},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_row(type(c.keys, 90), c.row), c.shown) << c.keys;
}

// A1 = +E1*F1 + 1 in the corner; input values 1, 2 down A; 10, 20 along row 1.
const std::string kTable2 = "+E1*F1+1~{DOWN}1~{DOWN}2~{GOTO}B1~10~{RIGHT}20~{GOTO}E1~+G1~{GOTO}G1~3~";

TEST_F(DataCommandsTest, TableTwoComputesTheCornerFormulaForEveryPairAndRestoresTheInputs) {
    const std::string out = type(kTable2 + "/DT2A1..C3~E1~F1~");
    EXPECT_EQ(cells(out, {"B2", "C2", "B3", "C3"}),
              (Lines{"B2 integer FF 11", "C2 integer FF 21", "B3 integer FF 21", "C3 integer FF 41"}));
    EXPECT_EQ(cell(out, "E1").substr(0, 30), "E1 formula FF 4008000000000000");   // +G1 again, worth 3
    EXPECT_EQ(cell(out, "F1"), "");
}

TEST_F(DataCommandsTest, TableKeyRepeatsTheLastTableUntilReset) {
    // G1 feeds E1; after the table the inputs go back, so changing the values and
    // pressing TABLE computes the new results.
    std::string out = type(kTable2 + "/DT2A1..C3~E1~F1~{GOTO}A3~5~{TABLE}");
    EXPECT_EQ(cell(out, "C3"), "C3 integer FF 101");
    // Choosing 1 makes the next TABLE a Table 1 at once, before any prompt
    // is answered: C3 gets the value of C1.
    out = type(kTable2 + "/DT2A1..C3~E1~F1~/DT1{ESC}{ESC}{ESC}{ESC}{ESC}{GOTO}A3~5~{TABLE}");
    EXPECT_EQ(cell(out, "C3"), "C3 integer FF 20");
    out = type(kTable2 + "/DT2A1..C3~E1~F1~/DTR{TABLE}");
    EXPECT_EQ(beeps(), 1);
    out = type("{TABLE}");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(DataCommandsTest, TableOneWritesEachFormulaForEachInputAndBeepsOnOneColumn) {
    // B1 = +D1*2, C1 = +D1+100; inputs 1 and 4 in A2, A3.
    const std::string keys = "{GOTO}B1~+D1*2~{RIGHT}+D1+100~{GOTO}A2~1~{DOWN}4~{GOTO}D1~7~";
    const std::string out = type(keys + "/DT1A1..C3~D1~");
    EXPECT_EQ(cells(out, {"B2", "C2", "B3", "C3", "D1"}),
              (Lines{"B2 integer FF 2", "C2 integer FF 101", "B3 integer FF 8", "C3 integer FF 104",
                     "D1 integer FF 7"}));
    const std::string narrow = type(keys + "/DT1A1..A3~D1~");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(cell(narrow, "A2"), "A2 integer FF 1");
    EXPECT_EQ(cell(narrow, "B2"), "");
}

TEST_F(DataCommandsTest, TableStoppedByAnErrorStillPutsTheInputCellBack) {
    // The results column is protected: the first result stops the table.
    const std::string out = type("{GOTO}B1~+D1*2~{GOTO}A2~1~{GOTO}D1~+E1~/WGPE/DT1A1..B2~D1~");
    EXPECT_EQ(message(out), "Protected cell");
    EXPECT_EQ(cell(out, "D1").substr(0, 14), "D1 formula FF ");
}

// Row keys in A (with blanks, labels and equal keys), second keys in B, and
// a tag in C that tells the rows apart.
const std::string kSortRows =
    "{GOTO}A1~5~{RIGHT}2~{RIGHT}'r1~"
    "{GOTO}A2~'b~{RIGHT}1~{RIGHT}'r2~"
    "{GOTO}B3~9~{RIGHT}'r3~"
    "{GOTO}A4~'B~{RIGHT}1~{RIGHT}'r4~"
    "{GOTO}A5~5~{RIGHT}1~{RIGHT}'r5~"
    "{GOTO}A6~-2~{RIGHT}1~{RIGHT}'r6~";


TEST_F(DataCommandsTest, SortOrdersBlankLabelsThenValuesOnTwoKeys) {
    struct Case {
        const char* keys;
        const char* order;
    };
    const Case cases[] = {
        {"/DSDA1..C6~PA1~A~SB1~A~G", "r3 r4 r2 r6 r5 r1"},
        {"/DSDA1..C6~PA1~D~SB1~D~G", "r1 r5 r6 r2 r4 r3"},
    };
    for (const Case& c : cases) {
        const std::string out = type(kSortRows + c.keys);
        EXPECT_EQ(texts(out, {"C1", "C2", "C3", "C4", "C5", "C6"}), c.order) << c.keys;
        EXPECT_TRUE(screen_row(out, 0).ends_with("READY")) << c.keys;
    }
}

TEST_F(DataCommandsTest, SortOfEqualKeysChangesOrderOnlyFromFiveRows) {
    // Five rows: the middle one is taken as the pivot at the top first.
    const std::string rows = "{GOTO}B1~'t1~{DOWN}'t2~{DOWN}'t3~{DOWN}'t4~{DOWN}'t5~";
    struct Case {
        const char* range;
        const char* order;
    };
    for (const Case& c : {Case{"A1..B4", "t1 t2 t3 t4 t5"}, Case{"A1..B5", "t3 t2 t1 t4 t5"}}) {
        const std::string out = type(rows + "/DSD" + c.range + "~PA1~A~G");
        EXPECT_EQ(texts(out, {"B1", "B2", "B3", "B4", "B5"}), c.order) << c.range;
    }
}

TEST_F(DataCommandsTest, SortedFormulasKeepTheirRelativeReferences) {
    // +A3 beside 3 sorts into row 1 and then refers to A1.
    const std::string out = type("{GOTO}A1~3~{DOWN}2~{DOWN}1~{RIGHT}+A3~/DSDA1..B3~PA1~A~G{GOTO}B1~");
    EXPECT_EQ(screen_row(out, 0), cell_line("B1: +A1"));
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 1");
    EXPECT_EQ(formula_value(out, "B1"), "3FF0000000000000");
}

TEST_F(DataCommandsTest, SortOrderPromptShowsTheLetterTheKeysChoose) {
    const std::string asked = "Enter Primary sort key address: A1      Enter Sort order (A or D): ";
    struct Case {
        const char* keys;
        std::string row_1;
        int beeps;
    };
    const Case cases[] = {
        {"/DSPA1~", asked + "D", 0},   // nothing has set the order yet
        {"/DSPA1~a", asked + "A", 0},
        {"/DSPA1~aD", asked + "D", 0},
        {"/DSPA1~x", asked + "D", 1},
        {"/DSPA1~A~", "Data-Range  Primary-Key  Secondary-Key  Reset  Go  Quit", 0},
        {"/DSPA1~A~P~", asked + "A", 0},
        {"/DSPA1~a{ESC}", "Enter Primary sort key address: A1", 0},
        // Reset forgets the key but not its order.
        {"/DSPA1~A~RP~", asked + "A", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen_row(type(c.keys), 1), c.row_1) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
    }
}

TEST_F(DataCommandsTest, SortSettingsLeftWithEscOrResetStayAsTheyWere) {
    // ESC at the order of a new key column C keeps the primary key A
    // ascending; after Reset, Go only beeps.
    std::string out = type(kSortRows + "/DSDA1..C6~PA1~A~PC1~D{ESC}{ESC}G");
    EXPECT_EQ(texts(out, {"C1", "C2", "C3", "C4", "C5", "C6"}), "r3 r4 r2 r6 r1 r5");
    out = type(kSortRows + "/DSDA1..C6~PA1~A~RG");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(texts(out, {"C1", "C2", "C3", "C4", "C5", "C6"}), "r1 r2 r3 r4 r5 r6");
}

TEST_F(DataCommandsTest, SortRefusesKeysOutsideTheRangeAndBeepsWithoutOne) {
    std::string out = type(kSortRows + "/DSDA1..B6~PA1~~SC1~~G");
    EXPECT_EQ(message(out), "Key column outside of sort range");
    EXPECT_EQ(cell(out, "A1"), "A1 integer FF 5");
    out = type(kSortRows + "/DSDA1..B6~G");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(screen_row(out, 1), "Data-Range  Primary-Key  Secondary-Key  Reset  Go  Quit");
}

// Records NAME / QTY in A1..B6, criterion names in D1..E1, output names in G1..H1.
const std::string kRecords =
    "{GOTO}A1~Name~{RIGHT}Qty~"
    "{GOTO}A2~Apple~{RIGHT}5~"
    "{GOTO}A3~apple~{RIGHT}150~"
    "{GOTO}A4~Apple~{RIGHT}5~"
    "{GOTO}A5~ABC~{RIGHT}200~"
    "{GOTO}A6~AC~{RIGHT}7~"
    "{GOTO}D1~NAME~{RIGHT}QTY~"
    "{GOTO}G1~QTY~{RIGHT}NAME~{HOME}";

const std::string kQueryRanges = "/DQIA1..B6~CD1..E2~OG1..H1~";


TEST_F(DataCommandsTest, ExtractCopiesMatchingRecordsUnderTheOutputNames) {
    struct Case {
        const char* criterion;   // typed at D2, E2
        Lines g_column;          // G2 .. G5
    };
    const Case cases[] = {
        {"{GOTO}D2~A*~", {"G2 integer FF 5", "G3 integer FF 5", "G4 integer FF 200", "G5 integer FF 7"}},
        {"{GOTO}D2~A?C~", {"G2 integer FF 200", "", "", ""}},
        {"{GOTO}D2~{TILDE}A*~", {"G2 integer FF 150", "", "", ""}},
        {"{GOTO}E2~+B2>100~", {"G2 integer FF 150", "G3 integer FF 200", "", ""}},
        {"{GOTO}D2~Apple~{RIGHT}5~", {"G2 integer FF 5", "G3 integer FF 5", "", ""}},
    };
    for (const Case& c : cases) {
        const std::string out = type(kRecords + c.criterion + kQueryRanges + "EQ");
        EXPECT_EQ(cells(out, {"G2", "G3", "G4", "G5"}), c.g_column) << c.criterion;
    }
    const std::string out = type(kRecords + "{GOTO}D2~A?C~" + kQueryRanges + "EQ");
    EXPECT_EQ(cell(out, "H2"), "H2 label FF 'ABC");
}

TEST_F(DataCommandsTest, CriterionRowsAreJoinedByOr) {
    // NAME AC in one row, QTY 150 in the next.
    const std::string out =
        type(kRecords + "{GOTO}D2~AC~{GOTO}E3~150~/DQIA1..B6~CD1..E3~OG1..H1~EQ");
    EXPECT_EQ(cells(out, {"H2", "H3", "H4"}), (Lines{"H2 label FF 'apple", "H3 label FF 'AC", ""}));
}

TEST_F(DataCommandsTest, UniqueWritesEachCombinationOnceAndOldOutputIsErased) {
    // The old output goes and its formats with it, an unprotected cell
    // staying unprotected; written cells take the records' formats.
    const std::string out =
        type(kRecords + "{GOTO}G9~'old~/RFF2~G2..G9~/RUG6~{GOTO}D2~A*~" + kQueryRanges + "UQ");
    EXPECT_EQ(cells(out, {"H2", "H3", "H4", "H5", "G9"}),
              (Lines{"H2 label FF 'Apple", "H3 label FF 'ABC", "H4 label FF 'AC", "", ""}));
    EXPECT_EQ(cells(out, {"G2", "G5", "G6"}), (Lines{"G2 integer FF 5", "", "G6 blank 7F"}));
}

TEST_F(DataCommandsTest, ExtractStopsWhenTheOutputRangeIsFull) {
    const std::string out = type(kRecords + "{GOTO}D2~A*~/DQIA1..B6~CD1..E2~OG1..H2~E");
    EXPECT_EQ(message(out), "Too many records for output range");
    EXPECT_EQ(cell(out, "H2"), "H2 label FF 'Apple");
}

TEST_F(DataCommandsTest, DeleteRemovesMatchingRecordsAndShrinksTheInputRange) {
    // Cancel first, then Delete: the Apples go, the rest move up.
    std::string out = type(kRecords + "{GOTO}D2~Apple~" + kQueryRanges + "DCDD");
    EXPECT_EQ(cells(out, {"A2", "A3", "A4", "A5"}),
              (Lines{"A2 label FF 'apple", "A3 label FF 'ABC", "A4 label FF 'AC", ""}));
    EXPECT_EQ(screen_row(out, 1), "Input  Criterion  Output  Find  Extract  Unique  Delete  Reset  Quit");
    // Every record: only the names row stays, and the input range with it.
    out = type(kRecords + kQueryRanges + "DDQ/DQI");
    EXPECT_EQ(cell(out, "A2"), "");
    EXPECT_EQ(cell(out, "B6"), "");
    EXPECT_EQ(screen_row(out, 1), "Enter Input range: A1..B1");
}

TEST_F(DataCommandsTest, DeleteMovesReferencesWithTheRecordsAndDestroysThoseToDeletedOnes) {
    // J1 refers to the AC record, J2 to the first Apple, which goes.
    const std::string sheet = kRecords + "{GOTO}J1~+B6~{GOTO}J2~+B2~{GOTO}D2~Apple~" + kQueryRanges + "DDQ";
    EXPECT_EQ(screen_row(type(sheet + "{GOTO}J1~"), 0).substr(0, 8), "J1: +B4 ");
    EXPECT_EQ(screen_row(type(sheet + "{GOTO}J2~"), 0).substr(0, 9), "J2: +ERR ");
    EXPECT_EQ(screen_row(type(sheet + "/DQI"), 1), "Enter Input range: A1..B4");
}

TEST_F(DataCommandsTest, FindWalksThroughTheMatchingRecords) {
    struct Case {
        const char* keys;
        const char* cell_line;
        int beeps;
    };
    const Case cases[] = {
        {"", "A2: 'Apple", 0},
        {"{DOWN}", "A4: 'Apple", 0},
        {"{DOWN}{DOWN}{DOWN}", "A6: 'AC", 1},            // past the last match
        {"{DOWN}{UP}{UP}", "A2: 'Apple", 1},             // the names row is no record
        {"{END}{RIGHT}{RIGHT}", "B6: 7", 1},             // END: the last row; RIGHT stops at B
        {"{HOME}{LEFT}", "A2: 'Apple", 1},
    };
    for (const Case& c : cases) {
        const std::string out = type(kRecords + "{GOTO}D2~Apple~{GOTO}D3~AC~/DQIA1..B6~CD1..E3~F" + c.keys);
        EXPECT_EQ(screen_row(out, 0), cell_line(c.cell_line, "FIND")) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
    }
    // ENTER puts the pointer back.
    const std::string out = type(kRecords + "{GOTO}D2~A*~/DQIA1..B6~CD1..E2~F~");
    EXPECT_EQ(screen_row(out, 0), cell_line("D2: 'A*", "MENU"));
}

TEST_F(DataCommandsTest, FindScrollsToARecordOutOfViewAndBack) {
    const std::string keys = "Name~{GOTO}A40~x~{GOTO}D1~name~{DOWN}x~{HOME}/DQIA1..A50~CD1..D2~F";
    std::string out = type(keys);
    EXPECT_EQ(screen_row(out, 4), "30");   // half a window above the record
    out = type(keys + "~");
    EXPECT_EQ(screen_row(out, 4), "1   Name                       name");
}

TEST_F(DataCommandsTest, QueryCommandsBeepWithoutTheirRangesOrAMatch) {
    struct Case {
        std::string keys;   // after the records
        std::string row_0;
    };
    const Case cases[] = {
        {"/DQF", cell_line("A1: 'Name", "MENU")},
        {"/DQIA1..B6~F", cell_line("A1: 'Name", "MENU")},
        {"/DQIA1..B6~CD1..E2~E", cell_line("A1: 'Name", "MENU")},
        {"/DQIA1..B6~CD1..E2~U", cell_line("A1: 'Name", "MENU")},
        {"/DQDD", cell_line("A1: 'Name", "MENU")},
        {"{GOTO}D2~zzz~" + kQueryRanges + "F", cell_line("D2: 'zzz", "MENU")},
        // In FIND mode a key that moves nowhere.
        {"{GOTO}D2~Apple~" + kQueryRanges + "Fx", cell_line("A2: 'Apple", "FIND")},
    };
    for (const Case& c : cases) {
        const std::string out = type(kRecords + c.keys);
        EXPECT_EQ(screen_row(out, 0), c.row_0) << c.keys;
        if (!c.row_0.ends_with("FIND"))
            EXPECT_EQ(screen_row(out, 1), "Input  Criterion  Output  Find  Extract  Unique  Delete  Reset  Quit") << c.keys;
        EXPECT_EQ(beeps(), 1) << c.keys;
    }
}

TEST_F(DataCommandsTest, QueryKeyRepeatsTheLastQuery) {
    type("{QUERY}");
    EXPECT_EQ(beeps(), 1);
    // After Delete the QUERY key asks Cancel / Delete again; after Reset it
    // only beeps.
    std::string out = type(kRecords + "{GOTO}D2~Apple~" + kQueryRanges + "DDQ{QUERY}");
    EXPECT_EQ(screen_row(out, 1), "Cancel  Delete");
    out = type(kRecords + "{GOTO}D2~Apple~" + kQueryRanges + "EQ/DQRQ{QUERY}");
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(screen_row(out, 0).ends_with("READY"));
    // Unique repeated: the records made equal in pairs are written once.
    out = type(kRecords + "{GOTO}D2~A*~" + kQueryRanges + "UQ{GOTO}A3~Apple~{RIGHT}5~{GOTO}A5~AC~{RIGHT}7~{QUERY}");
    EXPECT_EQ(cells(out, {"H2", "H3", "H4"}), (Lines{"H2 label FF 'Apple", "H3 label FF 'AC", ""}));
    // Extract, then a new matching record and QUERY.
    out = type(kRecords + "{GOTO}D2~AC~" + kQueryRanges + "EQ{GOTO}A6~'AC~{GOTO}A3~AC~{QUERY}");
    EXPECT_EQ(cells(out, {"H2", "H3"}), (Lines{"H2 label FF 'AC", "H3 label FF 'AC"}));
}

TEST_F(DataCommandsTest, DistributionCountsBelowBetweenAndAboveTheBins) {
    struct Case {
        const char* values;   // typed from A1 down
        const char* limits;   // typed from C1 down
        Lines counts;         // D1 .. D3
    };
    const Case cases[] = {
        // 1..5, a blank and a label (both 0) and 9 in A1..A8; limits 2 and 4.
        {"1~{DOWN}2~{DOWN}3~{DOWN}4~{DOWN}5~{DOWN 2}'x~{DOWN}9~", "2~{DOWN}4~",
         {"D1 integer FF 4", "D2 integer FF 2", "D3 integer FF 2"}},
        // ERR is above every limit, NA below; descending limits take 7 beside 10.
        {"@ERR~{DOWN}@NA~{DOWN}7~", "10~{DOWN}5~", {"D1 integer FF 2", "D2 integer FF 0", "D3 integer FF 1"}},
    };
    for (const Case& c : cases) {
        const std::string out = type(std::string("{GOTO}A1~") + c.values + "{GOTO}C1~" + c.limits + "/DDA1..A8~C1..C2~");
        EXPECT_EQ(cells(out, {"D1", "D2", "D3"}), c.counts) << c.values;
        EXPECT_TRUE(screen_row(out, 0).ends_with("READY")) << c.values;
    }
}

TEST_F(DataCommandsTest, DistributionWithNoRoomForTheCountsChangesNothing) {
    // Counts right of column IV or below row 2048 once wrapped round onto
    // column A or row 1 and overwrote the values there.
    for (const char* bins : {"{GOTO}IV1~2~{DOWN}4~/DDA1..A2~IV1..IV2~", "{GOTO}B2047~2~{DOWN}4~/DDA1..A2~B2047..B2048~"}) {
        const std::string out = type(std::string("{GOTO}A1~1~{DOWN}5~") + bins);
        EXPECT_EQ(cells(out, {"A1", "A2", "A3", "C1", "C2047"}),
                  (Lines{"A1 integer FF 1", "A2 integer FF 5", "", "", ""}))
            << bins;
        EXPECT_EQ(message(out), "Worksheet full") << bins;
    }
}

TEST_F(DataCommandsTest, JustifyRewrapsAParagraphToTheRangeWidth) {
    const std::string text = "one two~{DOWN}\"three~{DOWN}four five~{DOWN}7~{HOME}";
    struct Case {
        const char* range;
        Lines expected;   // A1 .. A4
    };
    const Case cases[] = {
        // Width 18: two lines, the number moves up.
        {"A1..B1", {"A1 label FF 'one two three", "A2 label FF 'four five", "A3 integer FF 7", ""}},
        // Width 9: the trailing blank of a word counts, the blank ending a line goes.
        {"A1..A3", {"A1 label FF 'one two", "A2 label FF 'three", "A3 label FF 'four five", "A4 integer FF 7"}},
    };
    for (const Case& c : cases) {
        const std::string out = type(text + "/RJ{ESC}" + c.range + "~");
        EXPECT_EQ(cells(out, {"A1", "A2", "A3", "A4"}), c.expected) << c.range;
    }
}

TEST_F(DataCommandsTest, JustifyMovesReferencesWithTheCellsBelowTheParagraph) {
    // C1 refers to the 7 below the paragraph, which moves up a row.
    const std::string out = type("one two~{DOWN}\"three~{DOWN}four five~{DOWN}7~{GOTO}C1~+A4~{HOME}/RJ{ESC}A1..B1~{GOTO}C1~");
    EXPECT_EQ(screen_row(out, 0).substr(0, 8), "C1: +A3 ");
}

TEST_F(DataCommandsTest, JustifyBeyondTheRangeAddsTheRestToTheLastLine) {
    // Width 5 needs five rows; the range has four, below it a number that stays.
    const std::string out = type("one two~{DOWN}three four five~{DOWN 3}7~{HOME}/WGC5~/RJA1..A4~");
    EXPECT_EQ(message(out), "Justify range is full or line too long");
    EXPECT_EQ(cells(out, {"A1", "A2", "A3", "A4", "A5"}),
              (Lines{"A1 label FF 'one", "A2 label FF 'two", "A3 label FF 'three", "A4 label FF 'four five",
                     "A5 integer FF 7"}));
}

// The text is taken out of the sheet as it is read: a justify that could not
// write all of it back stops before it begins.
TEST_F(DataCommandsTest, JustifyThatWouldLoseTextChangesNothing) {
    // Words of nine letters and a blank.
    auto words = [](size_t length, const char* last) {
        std::string text;
        while (text.size() < length) text += "abcdefghi ";
        return text + last;
    };
    struct Case {
        const char* why;
        std::string a1, a2;   // the labels' texts
        const char* keys;     // after the labels, the pointer on A1
        const char* message;
        const char* format;   // of the labels
        const char* a3;       // its listing line
    };
    const Case cases[] = {
        // Two rows of width 9 for a short label and one of 239 characters:
        // the rest added to the last line would pass what a label holds.
        {"rest too long", "wwwwwwwww wwwwwwwwww", words(230, "abcd"), "/RJA1..A2~",
         "Justify range is full or line too long", "FF", ""},
        // 28 columns of width 9: the line would pass 240 characters.
        {"line too long", words(220, "abcdefghi"), words(220, "abcdefghi"), "/RJA1..AB1~",
         "Justify range is full or line too long", "FF", ""},
        // The second line goes to A2, which moving the column up left a
        // default (protected) blank.
        {"protected", "aa bb", "cc dd ee", "/RUA1..A5~/WGPE/RJA1..A5~", "Protected cell", "7F", "A3 blank 7F"},
    };
    for (const Case& c : cases) {
        const std::string out = type("'" + c.a1 + "~{DOWN}'" + c.a2 + "~{HOME}" + c.keys);
        EXPECT_EQ(message(out), c.message) << c.why;
        const std::string label = std::string(" label ") + c.format + " '";
        EXPECT_EQ(cells(out, {"A1", "A2", "A3"}), (Lines{"A1" + label + c.a1, "A2" + label + c.a2, c.a3})) << c.why;
    }
}

// In a nearly full memory a paragraph that needs more label blocks than
// the free gap holds is refused whole.
TEST(JustifyMemoryTest, ALabelThatCouldNotBeStoredChangesNothing) {
    test::fresh_cells(kMinWorksheetMemory);
    std::string text = "'";
    while (text.size() < 200) text += "abc ";
    store_label({0, 0}, text);
    EXPECT_EQ(test::raised([] {
                  for (uint16_t row = 0;; ++row) store_label({1, row}, "'" + std::string(29, 'x'));
              }),
              Err::MemoryFull);
    const uint16_t rows = table_rows();
    EXPECT_EQ(test::raised([] { justify_range({0, 0, 0, 0}, 3); }), Err::MemoryFull);
    EXPECT_EQ(label_text(get_cell({0, 0}).block), text);
    EXPECT_EQ(get_cell({0, 1}).type, CellType::Blank);
    EXPECT_EQ(table_rows(), rows);
    test::fresh_cells();
}

TEST_F(DataCommandsTest, JustifyLeavesAColumnWithoutALabelAlone) {
    const std::string out = type("5~{DOWN}'word~{UP}/RJA1..A2~");
    EXPECT_EQ(cells(out, {"A1", "A2"}), (Lines{"A1 integer FF 5", "A2 label FF 'word"}));
}

// Justify writes labels and Query Delete erases records: the formula list
// needs sorting again only when formulas are moved or erased.
TEST_F(DataCommandsTest, JustifyAndQueryDeleteAskForASortOnlyWhenFormulasChange) {
    struct Case {
        std::string keys;   // after a formula in J1, before CALC sorts
        std::string command;
        bool sort_needed;
    };
    const Case cases[] = {
        {"{GOTO}C1~'one~", "/RJC1~", false},
        {"{GOTO}C1~'one~{DOWN}'two~{DOWN}+B2~", "{GOTO}C1~/RJC1..D1~", true},   // the formula moves up
        {kRecords + "{GOTO}D2~AC~", kQueryRanges + "DDQ", false},                // the last record erased
        {kRecords + "{GOTO}B6~7+0~{GOTO}D2~AC~", kQueryRanges + "DDQ", true},   // its formula with it
    };
    for (const Case& c : cases) {
        const std::string out = type("/WGRM{GOTO}J1~+B2~" + c.keys + "{CALC}" + c.command);
        EXPECT_EQ(g_formula_list.reorder_needed, c.sort_needed) << c.command;
        EXPECT_TRUE(g_program.calc_pending) << c.command;
    }
}

}  // namespace
}  // namespace clc::testing
