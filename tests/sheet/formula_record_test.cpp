/*
 * Checks the formula record, a block in worksheet memory with a 20-byte header followed by the
 * code, and the doubly linked list that joins the records. store_formula appends to the list,
 * erasing or overwriting a cell unlinks its record, and both directions must agree after each
 * change. The list's ends and its reorder flag live in g_formula_list, which the tests read
 * directly.
 */
#include "sheet/formula_record.h"

#include <vector>

#include "sheet/formula_list.h"
#include "sheet_fixture.h"

namespace clc {
namespace {

using FormulaRecordTest = SheetTest;

constexpr uint8_t kCode[] = {0x01, 0x02, 0x80, 0x00, 0x80, 0x03};

std::vector<Location> walk_forward() {
    std::vector<Location> order;
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r)) order.push_back(r);
    return order;
}

// Inserting at the front turns the order round, so the result compares directly with that of
// walk_forward.
std::vector<Location> walk_backward() {
    std::vector<Location> order;
    for (Location r = g_formula_list.formulas.tail; !r.is_none(); r = formula_prev(r)) order.insert(order.begin(), r);
    return order;
}

TEST_F(FormulaRecordTest, ARecordIsLaidOutByteForByte) {
    store_label({0, 0}, "'x");  // puts the record at a non-zero offset
    const Location first = store_formula({3, 7}, kCode, sizeof kCode);
    const Location record = store_formula({300 % 256, 9}, kCode, sizeof kCode);
    const uint8_t* p = memory_at(record);

    // Words are stored low byte first. A link is three bytes, the offset and then the paragraph,
    // and an all-zero link ends the list. The column 300 % 256 is 44.
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0, 0, 0, 0, 0,                      // value
        6, 0,                                        // code length
        0, 0, 0,                                     // no next record
        first.offset, uint8_t(first.paragraph), uint8_t(first.paragraph >> 8),  // previous
        44, 0, 9, 0,                                 // own column and row
        0x01, 0x02, 0x80, 0x00, 0x80, 0x03,          // code
    };
    EXPECT_EQ(std::vector<uint8_t>(p, p + expected.size()), expected);
    // Appending the second record also filled in the first one's next link.
    EXPECT_EQ(formula_next(first), record);

    Cell cell = get_cell({44, 9});
    EXPECT_EQ(cell.type, CellType::Formula);
    EXPECT_EQ(cell.block, record);
    // 8 for the value, 2 for the length, 3 for each link, 4 for the own cell and 6 of code make
    // 26.
    EXPECT_EQ(content_block_size(cell.type, cell.block), 26);
    EXPECT_TRUE(g_formula_list.reorder_needed);
}

TEST_F(FormulaRecordTest, SortMarksAreMaskedFromTheOwnCell) {
    const Location record = store_formula({5, 2}, kCode, sizeof kCode);
    // Sorting borrows bits of the own-column word, so the raw word is no column number until they
    // are masked off.
    set_formula_column_word(record, 5 | kOwnColumnMarks);
    EXPECT_EQ(formula_own_cell(record), (CellRef{5, 2}));
    set_formula_own_cell(record, {6, 3});
    // Setting the own cell writes the plain column, which clears the marks.
    EXPECT_EQ(formula_column_word(record), 6);
    set_formula_value(record, 1.0);
    EXPECT_EQ(formula_value(record), 1.0);
    EXPECT_EQ(read_stored(record), 0x3FF0000000000000u);
    EXPECT_EQ(memory_at(record)[7], 0x3F);
}

TEST_F(FormulaRecordTest, TheListKeepsBothDirectionsConsistent) {
    Location a = store_formula({0, 0}, kCode, sizeof kCode);
    Location b = store_formula({0, 1}, kCode, sizeof kCode);
    Location c = store_formula({0, 2}, kCode, sizeof kCode);
    using Order = std::vector<Location>;
    EXPECT_EQ(walk_forward(), (Order{a, b, c}));

    // Unlinking takes the record off the list but leaves its block in place, so it can be inserted
    // again.
    unlink_formula(b);
    insert_formula_first(b);
    EXPECT_EQ(walk_forward(), (Order{b, a, c}));
    EXPECT_EQ(walk_backward(), (Order{b, a, c}));

    // Removing an end has to move the list's head or tail pointer as well as the neighbour's link.
    unlink_formula(c);  // the tail
    unlink_formula(b);  // the head
    EXPECT_EQ(walk_forward(), (Order{a}));
    EXPECT_EQ(walk_backward(), (Order{a}));
}

TEST_F(FormulaRecordTest, ErasingAFormulaUnlinksItAndAsksForANewOrder) {
    Location a = store_formula({0, 0}, kCode, sizeof kCode);
    store_formula({0, 1}, kCode, sizeof kCode);
    Location c = store_formula({0, 2}, kCode, sizeof kCode);
    // Storing formulas sets this flag, so it is cleared to show that the erase sets it.
    g_formula_list.reorder_needed = false;
    erase_cell({0, 1});
    EXPECT_EQ(walk_forward(), (std::vector<Location>{a, c}));
    EXPECT_TRUE(g_formula_list.reorder_needed);
    // Overwriting a formula with a label unlinks it too.
    store_label({0, 2}, "'gone");
    EXPECT_EQ(walk_backward(), (std::vector<Location>{a}));
}

TEST_F(FormulaRecordTest, OverlongCodeIsRefused) {
    // One byte over the limit must be refused before the cell is touched.
    std::vector<uint8_t> code(kMaxFormulaCode + 1, 0);
    EXPECT_EQ(raised([&] { store_formula({0, 0}, code.data(), static_cast<uint16_t>(code.size())); }),
              Err::FormulaTooLong);
    EXPECT_FALSE(is_nonblank({0, 0}));
}

}  // namespace
}  // namespace clc
