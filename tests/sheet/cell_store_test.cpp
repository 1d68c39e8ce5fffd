/*
 * Exercises the cell table together with the blocks that hold cell contents. The table is a
 * rectangle of 4-byte slots starting at A1, which grows to take in a cell being written, while
 * labels, non-integer numbers and formulas get blocks from the same worksheet memory. Several
 * tests therefore read free_gap_size before they write and account for each byte afterwards. Tests
 * that need a shortage call fresh_sheet with a small size and then use up what is left. Refusals
 * are caught with raised, and the state after them is compared with the state before.
 */
#include "sheet/cell_store.h"

#include <bit>
#include <vector>

#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet_fixture.h"

namespace clc {
namespace {

using CellStoreTest = SheetTest;

// A cell outside the table is reported as a test failure, but the caller carries on. ASSERT_TRUE
// would need a function returning void.
CellSlot slot_of(CellRef cell) {
    CellSlot s;
    EXPECT_TRUE(get_slot(cell, s)) << cell_name(cell);
    return s;
}

// Reading outside the table is no error: get_slot answers false, and get_cell gives a default
// blank with its outside flag set.
TEST_F(CellStoreTest, ANewWorksheetHasOneDefaultBlank) {
    EXPECT_EQ(table_columns(), 1);
    EXPECT_EQ(table_rows(), 1);
    EXPECT_EQ(slot_of({0, 0}), kFreshSlot);
    CellSlot s;
    EXPECT_FALSE(get_slot({1, 0}, s));
    Cell outside = get_cell({1, 0});
    EXPECT_TRUE(outside.outside);
    EXPECT_EQ(outside.type, CellType::Blank);
    EXPECT_EQ(outside.format, kDefaultFormat);
    EXPECT_TRUE(outside.block.is_none());
}

TEST_F(CellStoreTest, ALabelInC5GrowsTheTableToThreeByFive) {
    const uint32_t gap = free_gap_size();
    store_label({2, 4}, "'Hello");
    EXPECT_EQ(table_columns(), 3);
    EXPECT_EQ(table_rows(), 5);
    // 3 columns x 5 rows x 4 bytes a slot = 60.
    EXPECT_EQ(table_end(), 60u);
    // The table grew from one slot to 15, which takes 14 x 4 = 56 bytes, and the label takes 7:
    // the prefix, five letters and the closing NUL.
    EXPECT_EQ(free_gap_size(), gap - 56 - 7);
    for (uint16_t r = 0; r < 5; ++r)
        for (uint16_t c = 0; c < 3; ++c)
            if (!(c == 2 && r == 4)) {
                EXPECT_EQ(slot_of({c, r}), kFreshSlot) << cell_name({c, r});
            }
    Cell c5 = get_cell({2, 4});
    EXPECT_EQ(c5.type, CellType::Label);
    EXPECT_EQ(label_text(c5.block), "'Hello");
    EXPECT_EQ(content_block_size(c5.type, c5.block), 7);
    EXPECT_TRUE(is_nonblank({2, 4}));
    EXPECT_FALSE(is_nonblank({1, 4}));
    // D5 lies outside the table and counts as blank too.
    EXPECT_FALSE(is_nonblank({3, 4}));
}

TEST_F(CellStoreTest, WideningReLaysEveryRowAndKeepsItsCells) {
    // A 3 x 4 grid of distinct cells, then growth to column H and row 6.
    for (uint16_t r = 0; r < 4; ++r)
        for (uint16_t c = 0; c < 3; ++c) {
            // Content and format encode the position, so a slot that lands in the wrong place
            // shows up: row 2, column 1 holds 201 with format 0x11.
            CellSlot s = new_cell({c, r}, CellType::Integer, 0);
            s.content = static_cast<uint16_t>(100 * r + c);
            s.format = static_cast<uint8_t>(0x10 + c);
            put_slot({c, r}, s);
        }
    // The first call widens from 3 to 8 columns, which changes where each row after the first
    // begins. The second adds rows 5 and 6 at the new width.
    ensure_cell({7, 1});
    ensure_cell({0, 5});
    EXPECT_EQ(table_columns(), 8);
    EXPECT_EQ(table_rows(), 6);
    EXPECT_EQ(table_end(), 8u * 6 * 4);
    for (uint16_t r = 0; r < 6; ++r)
        for (uint16_t c = 0; c < 8; ++c) {
            Cell cell = get_cell({c, r});
            // Inside the old 3 x 4 corner the cells must have kept their contents; the slots added
            // around it must be default blanks.
            if (r < 4 && c < 3) {
                EXPECT_EQ(cell.type, CellType::Integer);
                EXPECT_EQ(cell.integer, 100 * r + c) << cell_name({c, r});
                EXPECT_EQ(cell.format, 0x10 + c);
            } else {
                EXPECT_EQ(slot_of({c, r}), kFreshSlot) << cell_name({c, r});
            }
        }
}

TEST_F(CellStoreTest, ColumnIVAndRow2048AreTheEdges) {
    // One at a time: the whole rectangle would need 2 MB of slots.
    store_label({255, 0}, "'IV");
    EXPECT_EQ(table_columns(), 256);
    EXPECT_EQ(label_text(get_cell({255, 0}).block), "'IV");
    // Starting afresh drops the 256 columns. Kept, they would make row 2048 cost 256 x 2048 x 4
    // bytes.
    fresh_sheet(kMaxWorksheetMemory);
    store_label({0, 2047}, "'2048");
    EXPECT_EQ(table_rows(), 2048);
    EXPECT_EQ(label_text(get_cell({0, 2047}).block), "'2048");
}

TEST_F(CellStoreTest, GrowthBeyondTheSheetOrTheMemoryLeavesTheTableUnchanged) {
    // Makes a 4 x 4 table, the size that must still be there after each refusal.
    ensure_cell({3, 3});
    const uint32_t gap = free_gap_size();
    // A position beyond column 255 or row 2047 is refused as WorksheetFull; one within the sheet
    // whose slots do not fit is refused as MemoryFull. For {200, 1500} the slots would take 201 x
    // 1501 x 4 = 1,206,804 bytes.
    const struct { CellRef cell; Err error; } cases[] = {
        {{256, 0}, Err::WorksheetFull},
        {{0, 2048}, Err::WorksheetFull},
        {{10, 2048}, Err::WorksheetFull},  // the columns alone would fit
        {{255, 2047}, Err::MemoryFull},    // 2 MB of slots
        {{200, 1500}, Err::MemoryFull},
    };
    for (auto c : cases) {
        EXPECT_EQ(raised([&] { ensure_cell(c.cell); }), c.error) << c.cell.col << "," << c.cell.row;
        EXPECT_EQ(table_columns(), 4);
        EXPECT_EQ(table_rows(), 4);
        // An unchanged gap shows that growth is all or nothing: no columns are added before the
        // rows are found not to fit.
        EXPECT_EQ(free_gap_size(), gap);
    }
    // Storing reports the same error as growing the table directly.
    EXPECT_EQ(raised([] { store_label({256, 0}, "'x"); }), Err::WorksheetFull);
}

TEST_F(CellStoreTest, GrowthNeedsOneByteOfGapToSpare) {
    fresh_sheet(0x1000);
    // 0x1000 bytes hold 1024 slots; the gap must keep a byte, so 1023 rows fit.
    EXPECT_EQ(raised([] { ensure_cell({0, 1023}); }), Err::MemoryFull);
    EXPECT_EQ(table_rows(), 1);
    ensure_cell({0, 1022});
    // 1023 rows take 4092 of the 4096 bytes. One more slot would bring the gap to 0.
    EXPECT_EQ(free_gap_size(), 4u);
}

// The integer range is symmetric, so -32768 becomes a Number although it would fit 16 bits.
// Negative zero counts as exact and is stored as the integer 0.
TEST_F(CellStoreTest, NumbersAreStoredAsIntegersOnlyWhenExactAndInRange) {
    const struct { double value; CellType type; } cases[] = {
        {32767, CellType::Integer}, {-32767, CellType::Integer}, {0, CellType::Integer},
        {-0.0, CellType::Integer},  {1, CellType::Integer},      {32768, CellType::Number},
        {-32768, CellType::Number}, {0.5, CellType::Number},     {1e10, CellType::Number},
        {-2.25, CellType::Number},
    };
    for (auto c : cases) {
        reset_number_stack();
        push_double(c.value);
        // Each store replaces the content left by the case before, and the format set here must
        // survive it.
        set_cell_format({1, 1}, 0x12);
        store_number({1, 1});
        // store_number takes its operand off the number stack.
        EXPECT_EQ(stack_depth(), 0) << c.value;
        Cell cell = get_cell({1, 1});
        ASSERT_EQ(cell.type, c.type) << c.value;
        if (c.type == CellType::Integer)
            EXPECT_EQ(cell.integer, static_cast<int16_t>(c.value));
        else
            EXPECT_EQ(read_stored(cell.block), std::bit_cast<uint64_t>(c.value));
    }
    EXPECT_EQ(get_cell({1, 1}).format, 0x12);
}

TEST_F(CellStoreTest, ErasingReleasesTheContentAndKeepsTheFormat) {
    const uint32_t gap = free_gap_size();
    ensure_cell({0, 1});
    set_cell_format({0, 1}, 0x02);
    store_label({0, 1}, "'a label");
    // Row 2 alone costs one 4-byte slot, so a drop of more than 4 shows that the label took a
    // block.
    EXPECT_LT(free_gap_size(), gap - 4);
    erase_cell({0, 1});
    // Type and content go back to zero, while the format 0x02 stays in the slot.
    EXPECT_EQ(slot_of({0, 1}), (CellSlot{0, 0x02, 0}));
    EXPECT_EQ(free_gap_size(), gap - 4);  // the block went back, the slots stay
    erase_cell({5, 5});                   // outside: nothing to do
    EXPECT_EQ(table_rows(), 2);
}

// Both labels need 10 bytes with prefix and NUL, so the second finds room exactly where the first
// was.
TEST_F(CellStoreTest, ReplacingACellReusesItsBlock) {
    store_label({0, 0}, "'abcdefgh");
    const Location first = get_cell({0, 0}).block;
    store_label({0, 0}, "'12345678");
    EXPECT_EQ(get_cell({0, 0}).block, first);
}

TEST_F(CellStoreTest, ContentOffsetTravelsInTheSlotsHighNibble) {
    allocate_block(7);  // the heap floor is no longer paragraph-aligned
    store_label({0, 0}, "'x");
    CellSlot s = slot_of({0, 0});
    const Location block = get_cell({0, 0}).block;
    EXPECT_NE(block.offset, 0);
    // A slot has 16 bits for the block's paragraph and keeps the offset within it in the upper
    // half of the type byte, above the type. Offset 7 with type 1, a label, would give 0x71. Code
    // that reads the type must mask with 0x0F.
    EXPECT_EQ(s.type_byte, (block.offset << 4) | 1);
    EXPECT_EQ(s.content, block.paragraph);
    EXPECT_EQ(label_text(block), "'x");
}

// Fills the memory so that no block of 6 bytes or more is left.
void use_up_memory() {
    // The large blocks go first to keep the number of calls down; the second loop then takes the
    // remnants.
    while (!allocate_block(64).is_none()) {
    }
    while (!allocate_block(6).is_none()) {
    }
}

constexpr uint8_t kPlusA1[] = {0x01, 0x00, 0x80, 0x00, 0x80, 0x03};

// A store that fails for want of memory must leave type, format and content as they were. The
// block may end up elsewhere, so the checks compare what it holds and not where it is.
TEST_F(CellStoreTest, AFailedBlockLeavesTheCellAsItWas) {
    const struct { const char* name; void (*make)(CellRef); } cases[] = {
        {"a formatted blank", [](CellRef at) { set_cell_format(at, 0x05); }},
        {"an integer", [](CellRef at) { put_slot(at, {2, 0x05, 1234}); }},
        {"a label", [](CellRef at) { store_label(at, "'old text"); }},
        {"a formula", [](CellRef at) { store_formula(at, kPlusA1, sizeof kPlusA1); }},
        {"a cell outside the table", [](CellRef) {}},
    };
    for (const auto& c : cases) {
        fresh_sheet(0x1000);
        // The table is 2 x 2, so D4 is outside it and B2 inside. For D4 the store needs new slots
        // as well as a block.
        const CellRef at = std::string(c.name) == "a cell outside the table" ? CellRef{3, 3} : CellRef{1, 1};
        ensure_cell({1, 1});
        c.make(at);
        // The bytes are copied out because the memory behind the pointer can be reused by the
        // store that follows.
        const std::vector<uint8_t> content = [&] {
            const Cell cell = get_cell(at);
            const uint8_t* p = cell.block.is_none() ? nullptr : memory_at(cell.block);
            return p ? std::vector<uint8_t>(p, p + content_block_size(cell.type, cell.block)) : std::vector<uint8_t>{};
        }();
        // Both snapshots start as a fresh slot, so a cell outside the table compares equal to a
        // default blank, and the test passes whether or not the table grew before the failure.
        CellSlot before = kFreshSlot;
        get_slot(at, before);
        use_up_memory();

        EXPECT_EQ(raised([&] { store_label(at, "'a longer text than before"); }), Err::MemoryFull) << c.name;
        const Cell after = get_cell(at);
        CellSlot slot = kFreshSlot;
        get_slot(at, slot);
        // The upper half of the type byte is left out, as it holds the block's offset and changes
        // if the block moves.
        EXPECT_EQ(slot.type_byte & 0x0F, before.type_byte & 0x0F) << c.name;
        EXPECT_EQ(slot.format, before.format) << c.name;
        // Without a block nothing can move, so the whole slot must match, including the 1234 an
        // integer keeps in its content word.
        if (after.block.is_none()) {
            EXPECT_EQ(slot, before) << c.name;
        } else {
            const uint8_t* p = memory_at(after.block);
            EXPECT_EQ(std::vector<uint8_t>(p, p + content.size()), content) << c.name;
        }
        // This is the sheet's one formula, so both ends of the list must point to its block. A
        // block that moved without being linked again would leave them stale.
        if (after.type == CellType::Formula) {
            EXPECT_EQ(g_formula_list.formulas.head, after.block);
            EXPECT_EQ(g_formula_list.formulas.tail, after.block);
            EXPECT_EQ(formula_own_cell(after.block), at);
        }
    }
    // Cells that need no block still work.
    CellSlot s = new_cell({0, 1}, CellType::Integer, 0);
    EXPECT_EQ(s.type(), CellType::Integer);
}

// A label made a little shorter, in a full memory: the block freed is
// skipped by the first fit, so the new label cannot be had, but nothing is lost.
TEST_F(CellStoreTest, AReplacementRefusedByTheFirstFitKeepsTheOldContent) {
    fresh_sheet(0x1000);
    store_label({0, 0}, "'" + std::string(100, 'x'));
    allocate_block(8);  // keeps A1's block off the heap floor
    use_up_memory();
    // The old block has 102 bytes and the new label needs 100. The 2 left over are fewer than the
    // 6 that a free block's link and size occupy.
    EXPECT_EQ(raised([] { store_label({0, 0}, "'" + std::string(98, 'x')); }), Err::MemoryFull);
    EXPECT_EQ(label_text(get_cell({0, 0}).block), "'" + std::string(100, 'x'));
    store_label({0, 0}, "'" + std::string(100, 'y'));   // the same size fits exactly
    EXPECT_EQ(label_text(get_cell({0, 0}).block), "'" + std::string(100, 'y'));
}

// The top bit of the format marks a cell as protected, and it counts only while global protection
// is on.
TEST_F(CellStoreTest, ProtectionRefusesChangesToProtectedCellsOnly) {
    ensure_cell({2, 0});
    set_cell_format({0, 0}, 0x71);  // unprotected
    set_cell_format({1, 0}, 0xF1);  // protected
    store_label({2, 0}, "'kept");   // protected (default format)
    set_global_protection(true);

    // J10 is outside the table and would be created with the default format, which is protected,
    // so it is refused as well.
    const struct { CellRef cell; bool refused; } cases[] = {
        {{0, 0}, false}, {{1, 0}, true}, {{2, 0}, true}, {{9, 9}, true}};
    for (auto c : cases) {
        // Taken before both calls, so that a refusal which came after the table had grown would be
        // noticed.
        const uint16_t columns = table_columns();
        EXPECT_EQ(raised([&] { erase_cell(c.cell); }).has_value(), c.refused) << cell_name(c.cell);
        EXPECT_EQ(raised([&] { store_label(c.cell, "'new"); }).has_value(), c.refused) << cell_name(c.cell);
        if (c.refused) {
            EXPECT_EQ(table_columns(), columns);  // nothing grew
        }
    }
    EXPECT_EQ(label_text(get_cell({2, 0}).block), "'kept");
    EXPECT_EQ(label_text(get_cell({0, 0}).block), "'new");

    // The check looks at a format byte alone: 0x80 has just the protection bit, 0x7F has all the
    // others.
    EXPECT_EQ(raised([] { check_protection(0x80); }), Err::ProtectedCell);
    EXPECT_FALSE(raised([] { check_protection(0x7F); }));
    set_global_protection(false);
    EXPECT_FALSE(raised([] { check_protection(0xFF); }));
    store_label({9, 9}, "'now allowed");
}

TEST_F(CellStoreTest, TrimKeepsTheCornerAndFindsTheLastUsedRowAndColumn) {
    ensure_cell({9, 9});
    set_cell_format({4, 2}, 0x01);  // formatted blanks count as used
    set_cell_format({2, 6}, 0x01);
    const struct { CellRange in; bool empty; CellRange out; } cases[] = {
        {{0, 0, 9, 9}, false, {0, 0, 4, 6}},
        {{1, 1, 200, 2000}, false, {1, 1, 4, 6}},  // clipped to the table first
        {{3, 0, 9, 9}, false, {3, 0, 4, 2}},
        {{0, 3, 3, 9}, false, {0, 3, 2, 6}},
        {{5, 0, 9, 9}, true, {5, 0, 5, 0}},
        {{20, 20, 30, 30}, true, {20, 20, 20, 20}},  // beyond the table
    };
    // A range with nothing in use comes back as its first corner alone, with empty set.
    for (auto c : cases) {
        TrimResult t = trim_range(c.in);
        EXPECT_EQ(t.empty, c.empty) << c.in.first_col << "," << c.in.first_row;
        EXPECT_EQ(t.range, c.out) << c.in.first_col << "," << c.in.first_row;
    }
}

// A range is clipped to the table before the walk, so B1..F6 gives the four cells of B1..C2, and a
// range wholly outside, or an unset one, makes no calls.
TEST_F(CellStoreTest, ForEachCellVisitsOnlyThePartInsideTheTable) {
    ensure_cell({2, 1});  // 3 columns x 2 rows
    auto visited = [](CellRange range, CellOrder order) {
        std::vector<std::string> names;
        for_each_cell(range, order, [&](CellRef ref, const Cell& cell) {
            EXPECT_FALSE(cell.outside);
            names.push_back(cell_name(ref));
        });
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(visited({1, 0, 5, 5}, CellOrder::Columnwise), (Names{"B1", "B2", "C1", "C2"}));
    EXPECT_EQ(visited({1, 0, 5, 5}, CellOrder::Rowwise), (Names{"B1", "C1", "B2", "C2"}));
    EXPECT_EQ(visited({3, 0, 5, 5}, CellOrder::Rowwise), Names{});
    EXPECT_EQ(visited({0, 2, 5, 5}, CellOrder::Rowwise), Names{});
    EXPECT_EQ(visited(CellRange{}, CellOrder::Rowwise), Names{});
}

// The cell handed to a visitor must agree with a direct read, for a type that has a block and for
// one that does not.
TEST_F(CellStoreTest, VisitorsSeeCellsAsGetCellReturnsThem) {
    store_label({0, 0}, "'x");
    reset_number_stack();
    push_int(-5);
    store_number({1, 0});
    for_each_cell({0, 0, 1, 0}, CellOrder::Rowwise, [](CellRef ref, const Cell& cell) {
        Cell direct = get_cell(ref);
        EXPECT_EQ(cell.type, direct.type);
        EXPECT_EQ(cell.format, direct.format);
        EXPECT_EQ(cell.block, direct.block);
        EXPECT_EQ(cell.integer, direct.integer);
    });
    EXPECT_EQ(get_cell({1, 0}).integer, -5);
}

TEST_F(CellStoreTest, LabelsStopAtTheirFirstNul) {
    // The explicit length 6 carries the NUL and the letters after it into the call. The block
    // needs 4 bytes: the prefix, two letters and a closing NUL.
    store_label({0, 0}, std::string_view("'ab\0cd", 6));
    Cell c = get_cell({0, 0});
    EXPECT_EQ(label_text(c.block), "'ab");
    EXPECT_EQ(content_block_size(c.type, c.block), 4);
}

}  // namespace
}  // namespace clc
