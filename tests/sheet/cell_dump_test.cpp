/*
 * Checks the text write_cell_dump sends to a stream against cells built through the sheet calls:
 * one line to a cell, with address, type, format byte in hex and content.
 */
#include "sheet/cell_dump.h"

#include <sstream>

#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/formula_record.h"
#include "sheet_fixture.h"

namespace clc {
namespace {

using CellDumpTest = SheetTest;

std::string dump() {
    std::ostringstream out;
    write_cell_dump(out);
    return out.str();
}

TEST_F(CellDumpTest, AnEmptyWorksheetDumpsNothing) {
    // Growing the table to F6 makes 36 default blanks, and none of them may appear.
    ensure_cell({5, 5});
    EXPECT_EQ(dump(), "");
}

TEST_F(CellDumpTest, ListsEveryCellThatIsNotADefaultBlankRowByRow) {
    store_label({27, 0}, "^Centre");
    reset_number_stack();
    push_int(-42);
    store_number({0, 1});
    push_double(1.0e10);
    store_number({2, 0});
    push_double(0.5);
    store_number({1, 2});
    set_cell_format({1, 2}, 0x02);
    set_cell_format({3, 1}, 0x81);
    const uint8_t code[] = {0x01, 0x00, 0x80, 0xFF, 0xFF, 0x03};
    Location f = store_formula({255, 2}, code, sizeof code);
    set_formula_value(f, 1.0);
    set_cell_format({255, 2}, 0x71);

    // Rows come first, so AB1 precedes A2, whatever the order of storing. A number shows as its
    // 64-bit pattern: 0.5 is 3FE0000000000000.
    EXPECT_EQ(dump(),
              "C1 number FF 4202A05F20000000\n"
              "AB1 label FF ^Centre\n"
              "A2 integer FF -42\n"
              "D2 blank 81\n"
              "B3 number 02 3FE0000000000000\n"
              "IV3 formula 71 3FF0000000000000 010080FFFF03\n");
}

}  // namespace
}  // namespace clc
