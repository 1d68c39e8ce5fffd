// Worksheets typed into the running program, saved and retrieved through
// the file layer on the program's own drive.
#include <gtest/gtest.h>

#include <sstream>

#include "files/file_layer.h"
#include "frame/program_state.h"
#include "files/worksheet_model.h"
#include "files/worksheet_reader.h"
#include "sheet/worksheet_settings.h"
#include "files/worksheet_writer.h"
#include "formula/recalculation.h"
#include "formula/unparser.h"
#include "sheet/cell_dump.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet/structural_edits.h"
#include "support/batch_test.h"
#include "support/names.h"

namespace clc::testing {
namespace {

using test::BatchTest;
using test::kPastStartup;

// The unparser's callback appends here because the lambda handed to it captures nothing;
// formula_text clears it before each use.
std::string g_text;

// Turns a cell's formula code back into text, relative to the cell's own place. The type is tested
// first because the block of another kind of cell does not hold formula code; the fixed words then
// show up as a readable mismatch.
std::string formula_text(CellRef cell) {
    const Cell c = get_cell(cell);
    if (c.type != CellType::Formula) return "not a formula";
    g_text.clear();
    unparse_formula({formula_code(c.block), formula_code_length(c.block)}, cell, false,
                    [](char ch) { g_text += ch; });
    return g_text;
}

std::string cell_listing() {
    std::ostringstream out;
    write_cell_dump(out);
    return out.str();
}

class WorksheetScenarioTest : public BatchTest {
protected:
    // The program has ended: its cells and drives stay, its screen is gone.
    void typed(const std::string& keys, std::string* out = nullptr) {
        const std::string printed = run(kPastStartup + keys, true);
        if (out) *out = printed;
        g_program.indicator_mask = 0;
    }
    void save(const CellRange& range, SaveMode mode) {
        create_output(FileKind::Worksheet, "TYPED");
        write_worksheet(range, mode);
        finish_output();
    }
    void retrieve() {
        // Drops what was typed before the file is opened, so the cells a test finds afterwards
        // came from the file.
        reset_worksheet_model();
        open_input(FileKind::Worksheet, "TYPED");
        read_worksheet_retrieve();
        close_input();
    }
};

// Moved, inserted and deleted references, destroyed ones among them, and the
// names that followed an insert, all come back as they were saved.
TEST_F(WorksheetScenarioTest, EditedReferencesAndNamesComeBackFromTheirFile) {
    // The move to A5, the new column B and the deleted row 1 turn +A1 in B2 into +A4 in C1. In the
    // same way +C2+$A$3+B1 in D2 becomes +D1+$A$2+ERR in E1, its reference into row 1 being
    // destroyed.
    typed("1~{GOTO}B2~+A1~{RIGHT}@SUM(A1..B3)~{RIGHT}+C2+$A$3+B1~"
          "{HOME}/mA1~A5~/wicB1~{GOTO}B1~/wdr~");
    ASSERT_EQ(status_, 0) << errors_;
    test::define_range_name("block", {0, 0, 2, 2});
    test::define_range_name("gone", {3, 0, 3, 0});
    // Column D takes the @SUM formula and the whole of GONE with it. The formula in E1 slides into
    // D1, and its reference to the old D1 becomes the first ERR.
    delete_columns({3, 0, 3, 0});
    EXPECT_EQ(formula_text({2, 0}), "+A4");
    EXPECT_EQ(formula_text({3, 0}), "+ERR+$A$2+ERR");
    const std::string edited = cell_listing();
    const std::vector<test::NamedRange> names = test::range_names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_FALSE(names[1].range.is_set());   // GONE

    save(whole_worksheet(), SaveMode::Formulas);
    retrieve();
    EXPECT_EQ(cell_listing(), edited);
    EXPECT_EQ(test::range_names(), names);
}

TEST_F(WorksheetScenarioTest, TypedCellsComeBackFromTheirFile) {
    std::string out;
    typed("12~{RIGHT}'Total~{RIGHT}+$A$1*2+A1~{DOWN}@SUM(A1..C1)~{DOWN}^mid~{DOWN}0.25~", &out);
    ASSERT_EQ(status_, 0) << errors_;
    const std::string typed = cell_listing();
    ASSERT_NE(out.find(typed), std::string::npos);   // the program's own --dump listing
    // Makes sure the listing holds a formula, so the comparison after the retrieve cannot pass on
    // a sheet without one.
    ASSERT_NE(typed.find("C2 formula"), std::string::npos);

    save(whole_worksheet(), SaveMode::Formulas);
    // The finished file must consist of whole 128-byte blocks.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "TYPED.WKS") % 128, 0u);
    retrieve();
    EXPECT_EQ(cell_listing(), typed);
    EXPECT_EQ(formula_text({2, 0}), "+$A$1*2+A1");
    EXPECT_EQ(formula_text({2, 1}), "@SUM(A1..C1)");
}

TEST_F(WorksheetScenarioTest, AnXtractedBlockMovesItsAbsoluteReferencesToItsNewPlace) {
    typed("{GOTO}C5~10~{RIGHT}+$C$5~{DOWN}'x~{LEFT}+C5*2~");
    ASSERT_EQ(status_, 0) << errors_;
    ASSERT_EQ(formula_text({2, 5}), "+C5*2");

    // Retrieving puts the saved corner C5 at A1. $C$5 must therefore become $A$1, while C5 in C6,
    // one row up, becomes A1 seen from A2.
    save({2, 4, 3, 5}, SaveMode::Formulas);
    retrieve();
    EXPECT_EQ(get_cell({0, 0}).integer, 10);
    EXPECT_EQ(formula_text({1, 0}), "+$A$1");
    EXPECT_EQ(formula_text({0, 1}), "+A1*2");
    EXPECT_EQ(label_text(get_cell({1, 1}).block), "'x");

    // The stored bits of the formula's result, taken before the Values save turns the formula into
    // a plain number; comparing bits catches even a change in the last place.
    const uint64_t value = read_stored(get_cell({1, 0}).block);
    save({0, 0, 1, 1}, SaveMode::Values);
    retrieve();
    ASSERT_EQ(get_cell({1, 0}).type, CellType::Number);
    EXPECT_EQ(read_stored(get_cell({1, 0}).block), value);
}

}  // namespace
}  // namespace clc::testing
