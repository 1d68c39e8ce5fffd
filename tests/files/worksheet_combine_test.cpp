// Combine: cells of a file merged at the cell pointer, copied or added to
// and subtracted from the cells there; a named range alone; nothing but
// cells and names is looked at.
#include <gtest/gtest.h>

#include "worksheet_test_support.h"

namespace clc {
namespace {

using testing::cell_prefix;
using testing::kEnd;
using testing::kHeader;
using testing::kReturned;
using testing::put_formula;
using testing::put_integer;
using testing::put_label;
using testing::put_number;
using testing::range_s;
using testing::record;
using testing::reported;
using testing::u16s;
using testing::u8s;

class CombineTest : public testing::WorksheetFileTest {
protected:
    // Saves what build() puts in a fresh worksheet as TEST.WKS, then starts
    // the worksheet that the file is combined into.
    template <class Build>
    void make_file(Build build) {
        fresh_worksheet();
        build();
        save_all();
        fresh_worksheet();
    }
};

TEST_F(CombineTest, AddAndSubtractChangeOnlyNumbersAndBlanks) {
    make_file([] {
        put_integer({0, 0}, 5);           // A1
        put_number({1, 0}, 0.5);          // B1
        put_label({2, 0}, "'file");       // C1
        put_formula({3, 0}, testing::cellref_code(0, 0), 5);   // D1, value 5
        put_integer({4, 0}, 2);           // E1
        put_integer({5, 0}, 1);           // F1
    });
    // At B2: A1 onto B2 ... F1 onto G2.
    put_integer({1, 1}, 12);          // B2: a number
    put_label({2, 1}, "'mine");       // C2: a label stays
    put_formula({3, 1}, testing::cellref_code(9, 9), 0);   // D2: a formula stays
    put_integer({6, 1}, 32767);       // G2: past the Integer range

    ASSERT_EQ(combine({1, 1}, "", CombineOperation::Subtract), kReturned);
    EXPECT_EQ(dump(), "B2 integer FF 7\n"
                      "C2 label FF 'mine\n"
                      "D2 formula FF 0000000000000000 010900090003\n"
                      "E2 integer FF -5\n"   // from the formula's value
                      "F2 integer FF -2\n"
                      "G2 integer FF 32766\n");

    fresh_worksheet();
    put_integer({6, 1}, 32767);
    ASSERT_EQ(combine({1, 1}, "", CombineOperation::Add), kReturned);
    EXPECT_EQ(dump(), "B2 integer FF 5\n"
                      "C2 number FF 3FE0000000000000\n"    // onto an empty cell: the file's value
                      "E2 integer FF 5\n"
                      "F2 integer FF 2\n"
                      "G2 number FF 40E0000000000000\n");  // 32768 is a Number
}

TEST_F(CombineTest, CopyReplacesCellsAndMovesAbsoluteReferences) {
    make_file([] {
        put_integer({0, 0}, 1, 0x02);
        put_formula({1, 0}, testing::cellref_code(0, 0), 1);   // +$A$1
        set_cell_format({1, 1}, 0x72);                        // a formatted blank: not combined
        g_entry_settings.default_label_prefix = '^';
        test::define_range_name("n", {0, 0, 0, 0});
    });
    put_label({2, 2}, "'old");
    put_label({4, 4}, "'kept");
    ASSERT_EQ(combine({2, 2}, "", CombineOperation::Copy), kReturned);
    EXPECT_EQ(dump(), "C3 integer 02 1\n"
                      "D3 formula FF 3FF0000000000000 010200020003\n"   // now +$C$3
                      "E5 label FF 'kept\n");
    EXPECT_TRUE(g_range_names.is_empty());
    EXPECT_EQ(g_entry_settings.default_label_prefix, '\'');
    EXPECT_TRUE(g_program.recalc_needed);
}

TEST_F(CombineTest, AWholeFileThatDoesNotFitIsRefusedBeforeAnythingIsPlaced) {
    make_file([] {
        put_integer({0, 0}, 1);
        put_integer({3, 0}, 2);
    });
    put_integer({0, 0}, 9);
    const std::string before = dump();
    EXPECT_EQ(combine({253, 0}, "", CombineOperation::Copy), reported(Err::WorksheetFull));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(table_columns(), 1);
}

TEST_F(CombineTest, ANamedRangeComesAloneAndWhatFallsOffTheSheetIsLostWithAWarning) {
    make_file([] {
        put_integer({0, 0}, 1);
        put_integer({1, 1}, 2);   // B2
        put_integer({2, 1}, 3);   // C2
        put_integer({2, 2}, 4);   // C3
        put_integer({1, 2}, 6);   // B3
        put_integer({5, 5}, 5);   // outside the name
        test::define_range_name("block", {1, 1, 2, 2});
    });
    ASSERT_EQ(combine({255, 0}, "Block", CombineOperation::Copy), kReturned);
    EXPECT_EQ(take_last_error().number, Err::CombineFileLost);
    EXPECT_EQ(dump(), "IV1 integer FF 2\nIV2 integer FF 6\n");
}

TEST_F(CombineTest, ANameMissingFromTheFileIsReportedBeforeAnyCell) {
    make_file([] {
        put_integer({0, 0}, 1);
        test::define_range_name("other", {0, 0, 0, 0});
    });
    EXPECT_EQ(combine({0, 0}, "block", CombineOperation::Add), reported(Err::NamedRangeNotInFile));
    EXPECT_EQ(dump(), "");
}

TEST_F(CombineTest, ProtectionIsAsBeforeWhateverEndsTheRead) {
    make_file([] { put_integer({0, 0}, 1); });
    set_global_protection(true);
    ASSERT_EQ(combine({0, 0}, "", CombineOperation::Copy), kReturned);   // fills protected cells
    EXPECT_EQ(dump(), "A1 integer FF 1\n");
    EXPECT_TRUE(global_protection());

    put_file(kHeader + record(6, range_s(0, 0, 0, 0)) + record(0x24, u8s(0)) + record(0x0D, cell_prefix(0xFF, 0, 0)));
    EXPECT_EQ(combine({0, 0}, "", CombineOperation::Copy), reported(Err::PartOfFileMissing));
    EXPECT_TRUE(global_protection());
}

}  // namespace
}  // namespace clc
