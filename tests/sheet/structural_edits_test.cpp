// The structural edits below the screen: every kind of stored reference
// follows them, and what each leaves when it fails.
#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/unparser.h"
#include "frame/program_state.h"
#include "sheet/name_list.h"
#include "sheet/reference_words.h"
#include "sheet/structural_edits.h"
#include "sheet/worksheet_settings.h"
#include "sheet_fixture.h"
#include "support/names.h"

namespace clc {
namespace {

// Has static storage so that the lambda given to unparse_formula can append to it without a
// capture.
std::string g_text;

// Print, query, sort and fill ranges are kept outside the cell memory, so this fixture resets them
// as well, before and after each test.
class SheetEditTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        reset_worksheet_settings({}, {});
    }
    void TearDown() override {
        reset_worksheet_settings({}, {});
        SheetTest::TearDown();
    }

    // The compiled code lies in a shared buffer and must be stored before the next compile. A
    // failed ASSERT_TRUE leaves this helper but not the calling test, which then goes on without
    // the formula.
    static void put(CellRef at, const char* formula) {
        const CompileResult code = compile_formula(formula, at);
        ASSERT_TRUE(code.ok) << formula;
        store_formula(at, g_compile_buffer.data(), code.length);
    }
    // Unparses with the formula's own cell, since relative references have to be resolved from
    // there.
    static std::string text(CellRef at) {
        const Cell c = get_cell(at);
        if (c.type != CellType::Formula) return "(not a formula)";
        g_text.clear();
        unparse_formula({formula_code(c.block), formula_code_length(c.block)}, at, false,
                        [](char ch) { g_text += ch; });
        return g_text;
    }
};

// The four numbers are first column, first row, last column and last row, counted from 0.
constexpr CellRange kB1toB3{1, 0, 1, 2};

TEST_F(SheetEditTest, StoredRangesFollowAnInsertedColumn) {
    test::define_range_name("b", kB1toB3);
    WorksheetSettings& s = g_worksheet_settings;
    s.print.range = kB1toB3;
    s.query.output = {0, 0, 3, 0};
    s.primary_key.key = {2, 5, 2, 5};
    CellRef macro_cell{1, 7};
    // The edit reaches the local variable through this pointer, so it has to be withdrawn before
    // the variable goes out of scope.
    set_running_macro_cell(&macro_cell);
    // The macro cell is registered and the macro state set to Running for the length of the edit,
    // then both are undone.
    g_program.macro_state = MacroState::Running;
    test::define_named_graph("g", reset_graph_record());
    // The range goes into the graph's record byte for byte and is read back the same way.
    std::memcpy(entry_data(g_named_graphs.first) + graph_field::kRanges, &kB1toB3, sizeof kB1toB3);

    // Inserts one column at B, so corners in column B or beyond move right by one.
    insert_columns({1, 0, 1, 0});
    g_program.macro_state = MacroState::Off;
    set_running_macro_cell(nullptr);

    constexpr CellRange kC1toC3{2, 0, 2, 2};
    EXPECT_EQ(test::range_names()[0].range, kC1toC3);
    EXPECT_EQ(s.print.range, kC1toC3);
    // A1..D1 straddles the insertion: its first corner stays, its last moves from column 3 to 4.
    EXPECT_EQ(s.query.output, (CellRange{0, 0, 4, 0}));
    EXPECT_EQ(s.primary_key.key, (CellRange{3, 5, 3, 5}));
    EXPECT_EQ(macro_cell, (CellRef{2, 7}));
    CellRange graph_x;
    std::memcpy(&graph_x, entry_data(g_named_graphs.first) + graph_field::kRanges, sizeof graph_x);
    EXPECT_EQ(graph_x, kC1toC3);
    EXPECT_FALSE(s.fill_range.is_set());   // unset ranges stay unset
}

TEST_F(SheetEditTest, DeletingAColumnLeavesRangesStartingThereUndefined) {
    test::define_range_name("inb", {1, 0, 2, 0});
    test::define_range_name("across", {0, 0, 2, 0});
    // Removes column B, which INB starts in and ACROSS merely passes through.
    delete_columns({1, 0, 1, 0});
    EXPECT_EQ(test::range_names()[0].range, (CellRange{0, 0, 1, 0}));                // ACROSS: A1..B1
    // The destroyed first corner has both its words set to kUnsetColumn, while the last corner
    // still follows the edit from C1 to B1.
    EXPECT_EQ(test::range_names()[1].range, (CellRange{kUnsetColumn, kUnsetColumn, 1, 0}));   // INB
}

TEST_F(SheetEditTest, TheWalkerVisitsFormulasBeforeNamesAndNamesBeforeSettings) {
    put({3, 3}, "@SUM(A1..B2)+C3");
    test::define_range_name("n", {0, 0, 0, 0});
    g_worksheet_settings.fill_range = {5, 5, 6, 6};
    std::vector<std::pair<PairKind, CellRef>> seen;
    // The callback records without changing anything. Decoding against the origin turns the
    // relative references of D4 into plain positions.
    adjust_references([&](WordPair p, CellRef origin, PairKind kind) {
        seen.push_back({kind, decode_cell(p.column(), p.row(), origin)});
    });
    using K = PairKind;
    const std::vector<std::pair<PairKind, CellRef>> expected = {
        {K::FirstCorner, {0, 0}}, {K::LastCorner, {1, 1}}, {K::SingleCell, {2, 2}},   // the formula
        {K::FirstCorner, {0, 0}}, {K::LastCorner, {0, 0}},                            // the name
        {K::FirstCorner, {5, 5}}, {K::LastCorner, {6, 6}}};                           // the fill range
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(g_formula_list.reorder_needed);
}

// A cell fills the whole to range, a column or row is repeated along it,
// a block goes once to its top-left.
TEST_F(SheetEditTest, CopyRepeatsTheFromRangeAsItsShapeAllows) {
    struct Case {
        CellRange from, to;
        std::vector<std::string> filled;   // the labels found in C1..H9, columnwise
    };
    // In the second case A1..A2 goes to C1..E6: it is repeated over the three columns, but the
    // extra rows are not filled, so six labels result. In the third the row A1..B1 is repeated
    // down three rows and spills into column D, although the target names column C alone.
    const Case cases[] = {
        {{0, 0, 0, 0}, {2, 0, 3, 1}, {"A1", "A1", "A1", "A1"}},
        {{0, 0, 0, 1}, {2, 0, 4, 5}, {"A1", "A2", "A1", "A2", "A1", "A2"}},
        {{0, 0, 1, 0}, {2, 0, 2, 2}, {"A1", "A1", "A1", "B1", "B1", "B1"}},
        {{0, 0, 1, 1}, {3, 4, 5, 8}, {"A1", "A2", "B1", "B2"}},
    };
    for (const Case& c : cases) {
        // Called again by hand so that labels from the case before are not found.
        SetUp();
        for (const char* a : {"A1", "A2", "B1", "B2"})
            store_label({uint16_t(a[0] - 'A'), uint16_t(a[1] - '1')}, std::string("'") + a);
        copy_range(c.from, c.to, false);
        std::vector<std::string> filled;
        for_each_cell({2, 0, 7, 8}, CellOrder::Columnwise, [&](CellRef, const Cell& cell) {
            // The stored label begins with its prefix character, which is dropped for the
            // comparison.
            if (cell.type == CellType::Label) filled.emplace_back(label_text(cell.block).substr(1));
        });
        EXPECT_EQ(filled, c.filled) << c.to.first_col << "," << c.to.first_row;
    }
}

TEST_F(SheetEditTest, ValuesOnlyCopyMakesNumbersOfFormulas) {
    put({0, 0}, "1+2");
    // Storing the formula does not calculate it here, so its value is set by hand for the copy to
    // pick up.
    set_formula_value(get_cell({0, 0}).block, 3);
    copy_range({0, 0, 0, 0}, {1, 0, 1, 1}, true);
    for (CellRef at : {CellRef{1, 0}, CellRef{1, 1}}) {
        const Cell c = get_cell(at);
        // The result is a Number with a block even though 3 would fit an integer cell.
        ASSERT_EQ(c.type, CellType::Number);
        EXPECT_EQ(read_stored_number(c.block), 3);
    }
}

// A copy is not undone when it fails: the targets are filled in turn, and those before the failure
// stay.
TEST_F(SheetEditTest, ACopyThatRunsOutOfMemoryKeepsTheCellsCopiedBefore) {
    fresh_sheet(kMinWorksheetMemory);
    // The long label takes 202 bytes, so 41 copies, one for each row of the target, are more than
    // the smallest worksheet memory holds.
    store_label({0, 0}, "'" + std::string(200, 'x'));
    EXPECT_EQ(test::raised([] { copy_range({0, 0, 0, 0}, {1, 0, 1, 40}, false); }), Err::MemoryFull);
    EXPECT_EQ(get_cell({1, 0}).type, CellType::Label);
    // Counts down column B to the first cell without a label. Past the table's end get_cell gives
    // a blank, so the loop stops there at the latest.
    int copied = 0;
    while (get_cell({1, uint16_t(copied)}).type == CellType::Label) ++copied;
    EXPECT_GT(copied, 1);
    EXPECT_LT(copied, 41);
    EXPECT_EQ(get_cell({1, uint16_t(copied)}).type, CellType::Blank);   // the failing target: a default blank
}

TEST_F(SheetEditTest, AMoveOntoItselfChangesNothing) {
    put({1, 0}, "+A1");
    // Putting the formula in asks for a new order, so both flags are cleared before the move to
    // show that it sets neither.
    g_program.recalc_needed = false;
    g_formula_list.reorder_needed = false;
    move_block({1, 0, 1, 0}, {1, 0}, true);
    EXPECT_FALSE(g_program.recalc_needed);
    EXPECT_FALSE(g_formula_list.reorder_needed);
    EXPECT_EQ(text({1, 0}), "+A1");
}

TEST_F(SheetEditTest, AMoveTooLargeForTheSheetChangesNothing) {
    put({1, 0}, "+A1");
    store_label({0, 0}, "'a");
    // A1..B1 placed at IV1 would need a column 256. The refusal has to come before any cell is
    // moved or the table grows.
    EXPECT_EQ(test::raised([] { move_block({0, 0, 1, 0}, {255, 0}, true); }), Err::WorksheetFull);
    EXPECT_EQ(text({1, 0}), "+A1");
    EXPECT_EQ(table_columns(), 2);
}

TEST_F(SheetEditTest, InsertedRowsDestroyReferencesPushedPastTheLastRow) {
    put({0, 0}, "+A2048+A5");
    // Two rows go in above row 3. A5 becomes A7, while A2048 would become row 2050 and turns into
    // ERR. The formula itself, in row 1, stays where it is.
    insert_rows({0, 2, 0, 3});
    EXPECT_EQ(text({0, 0}), "+ERR+A7");
}

}  // namespace
}  // namespace clc
