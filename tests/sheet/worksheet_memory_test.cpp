/*
 * Checks the worksheet heap through allocate_block and release_block, reading the result back from
 * the free list, the heap floor and the gap. The cell table sits at the bottom of memory and
 * blocks are carved downwards from the top, with the gap between them. Released blocks are listed
 * by ascending address and merged with their neighbours, and a block at the floor goes back to the
 * gap. The caller passes a block's size again on release. Tests that need another memory size, or
 * a second clean start, call fresh_sheet themselves.
 */
#include "sheet/worksheet_memory.h"

#include <utility>
#include <vector>

#include "sheet_fixture.h"

namespace clc {
namespace {

class MemoryTest : public SheetTest {
protected:
    // Both values are read while the fixture object is constructed, before SetUp runs, and are not
    // updated when a test calls fresh_sheet with another size.
    const uint32_t top = memory_top();
    const uint32_t initial_gap = free_gap_size();
};

TEST_F(MemoryTest, ResetLeavesOneSlotAndAnEmptyHeap) {
    EXPECT_EQ(top, kMaxWorksheetMemory);
    EXPECT_EQ(table_end(), 4u);
    EXPECT_EQ(heap_floor().position(), top);
    EXPECT_EQ(initial_gap, top - 4);
    EXPECT_TRUE(free_list_head().is_none());
}

// The offset stays within 0 to 15, so each address has one form. 0x1233F has the larger offset, 15
// against 5, yet sorts lower because its paragraph is lower.
TEST_F(MemoryTest, LocationsAreNormalisedParagraphAndOffset) {
    constexpr Location l = Location::at(0x12345);
    EXPECT_EQ(l.paragraph, 0x1234);
    EXPECT_EQ(l.offset, 5);
    EXPECT_EQ(l.position(), 0x12345u);
    EXPECT_LT(Location::at(0x1233F), l);
}

TEST_F(MemoryTest, RequestsBelowAHeaderAreRaisedToSix) {
    EXPECT_TRUE(allocate_block(0).is_none());
    EXPECT_EQ(free_gap_size(), initial_gap);

    const struct { uint16_t request; uint32_t taken; } cases[] = {{1, 6}, {5, 6}, {6, 6}, {8, 8}, {2068, 2068}};
    uint32_t floor = top;
    for (auto c : cases) {
        Location b = allocate_block(c.request);
        floor -= c.taken;
        EXPECT_EQ(b.position(), floor) << c.request;
        EXPECT_EQ(heap_floor().position(), floor);
    }
    // The five requests take 6 + 6 + 6 + 8 + 2068 = 2094 bytes, and the 4 bytes below the gap are
    // the table's single slot.
    EXPECT_EQ(free_gap_size(), floor - 4);
}

TEST_F(MemoryTest, ReleasedBlocksAreReusedInAnyOrder) {
    const uint16_t sizes[] = {10, 20, 30, 40};
    Location blocks[4];
    for (int i = 0; i < 4; ++i) blocks[i] = allocate_block(sizes[i]);
    Location guard = allocate_block(8);  // keeps the others off the heap floor
    const uint32_t gap = free_gap_size();

    // Releasing 30 and 10 leaves two holes, 40 joins the 30 as its follower, and 20 then closes
    // the space between 70 and 10.
    for (int i : {2, 0, 3, 1}) release_block(blocks[i], sizes[i]);
    // All four were adjacent: one merged block of 100 bytes.
    EXPECT_EQ(free_blocks(), (std::vector<FreeBlock>{{blocks[3].position(), 100}}));

    // Asking from the lowest block upwards cuts each piece off the front of the merged hole, so
    // every block returns to its old address.
    for (int i : {3, 2, 1, 0}) EXPECT_EQ(allocate_block(sizes[i]), blocks[i]);
    EXPECT_TRUE(free_list_head().is_none());
    EXPECT_EQ(free_gap_size(), gap);
    release_block(guard, 8);
}

TEST_F(MemoryTest, FirstFitSplitsOnlyWhenTheRestCanHoldAHeader) {
    // Each case frees one 30-byte block and asks for `request` bytes.
    const struct { uint16_t request; bool reused; uint16_t rest; } cases[] = {
        {30, true, 0}, {24, true, 6}, {10, true, 20}, {25, false, 30}, {29, false, 30}, {31, false, 30},
    };
    for (auto c : cases) {
        fresh_sheet(kMaxWorksheetMemory);
        Location hole = allocate_block(30);
        // Without this block below it, the hole would lie at the floor and go back to the gap
        // instead of the free list.
        allocate_block(8);
        release_block(hole, 30);

        Location got = allocate_block(c.request);
        EXPECT_EQ(got == hole, c.reused) << c.request;
        std::vector<FreeBlock> expect;
        // A reused hole loses its front, so a request of 10 leaves 20 bytes at hole + 10. An exact
        // fit leaves an empty list.
        if (c.rest) expect.emplace_back(hole.position() + (c.reused ? c.request : 0), c.rest);
        EXPECT_EQ(free_blocks(), expect) << c.request;
    }
}

TEST_F(MemoryTest, FirstFitTakesTheLowestBlockThatFits) {
    Location high = allocate_block(40);
    allocate_block(8);
    Location low = allocate_block(40);
    allocate_block(8);
    // The higher block is released first, so the expected order can come only from sorting by
    // address.
    release_block(high, 40);
    release_block(low, 40);
    EXPECT_EQ(free_blocks(), (std::vector<FreeBlock>{{low.position(), 40}, {high.position(), 40}}));
    EXPECT_EQ(allocate_block(40), low);
    EXPECT_EQ(allocate_block(40), high);
}

TEST_F(MemoryTest, ReleasingTheFloorBlockReturnsItAndItsMergedNeighbourToTheGap) {
    Location upper = allocate_block(100);
    Location lower = allocate_block(50);
    release_block(upper, 100);
    // The upper block is free but not at the floor, so its 100 bytes do not count towards the gap
    // yet.
    EXPECT_EQ(free_gap_size(), initial_gap - 150);
    release_block(lower, 50);
    EXPECT_TRUE(free_list_head().is_none());
    EXPECT_EQ(heap_floor().position(), top);
    EXPECT_EQ(free_gap_size(), initial_gap);
}

TEST_F(MemoryTest, MergesStopAtTheSixteenBitSizeLimit) {
    // Follower: the floor block returns to the gap alone, its big neighbour stays listed.
    Location big = allocate_block(65530);
    // 65530 + 10 is 65540, which is 5 more than a 16-bit size can hold.
    Location small = allocate_block(10);
    release_block(big, 65530);
    release_block(small, 10);
    EXPECT_EQ(free_blocks(), (std::vector<FreeBlock>{{big.position(), 65530}}));
    EXPECT_EQ(heap_floor(), big);

    // Predecessor: both stay separate.
    fresh_sheet(kMaxWorksheetMemory);
    big = allocate_block(65530);
    small = allocate_block(10);
    // This block keeps small off the floor, so it is listed and big finds it as its predecessor.
    allocate_block(8);
    release_block(small, 10);
    release_block(big, 65530);
    EXPECT_EQ(free_blocks(), (std::vector<FreeBlock>{{small.position(), 10}, {big.position(), 65530}}));

    // Exactly 65,535 merges.
    fresh_sheet(kMaxWorksheetMemory);
    big = allocate_block(65529);
    Location six = allocate_block(6);
    allocate_block(8);
    release_block(big, 65529);
    release_block(six, 6);
    EXPECT_EQ(free_blocks(), (std::vector<FreeBlock>{{six.position(), 65535}}));
}

TEST_F(MemoryTest, TheGapMustKeepAtLeastOneByte) {
    fresh_sheet(0x1000);
    // Three columns by five rows at 4 bytes a slot. With the table this long, the one-byte rule is
    // met before the limit at byte 16: the last block starts at 61.
    ensure_cell({2, 4});  // a 60-byte table
    const uint32_t gap = free_gap_size();
    ASSERT_EQ(gap, 0x1000u - 60);
    EXPECT_TRUE(allocate_block(static_cast<uint16_t>(gap)).is_none());
    EXPECT_EQ(free_gap_size(), gap);
    EXPECT_FALSE(allocate_block(static_cast<uint16_t>(gap - 1)).is_none());
    EXPECT_EQ(free_gap_size(), 1u);
    EXPECT_TRUE(allocate_block(1).is_none());
}

TEST_F(MemoryTest, NoBlockIsGivenOutInParagraphZero) {
    fresh_sheet(0x1000);
    // Only A1 in the table: the heap may come down to byte 16 but not below.
    const uint16_t all_but_paragraph_zero = 0x1000 - 16;
    Location b = allocate_block(all_but_paragraph_zero);
    EXPECT_EQ(b.position(), 16u);
    // The gap still has 12 bytes, enough for 6, but the block would start at byte 10.
    EXPECT_TRUE(allocate_block(6).is_none());
}

TEST_F(MemoryTest, MemorySizeIsWholeParagraphsWithinLimits) {
    // Too small a size is raised to the minimum, 0x8007 is rounded down to a multiple of 16, and
    // too large a size is cut to the maximum.
    const struct { uint32_t asked, got; } cases[] = {
        {0, kMinWorksheetMemory}, {0x8007, 0x8000}, {0x200000, kMaxWorksheetMemory}};
    for (auto c : cases) {
        fresh_sheet(c.asked);
        EXPECT_EQ(memory_top(), c.got) << c.asked;
        EXPECT_EQ(free_gap_size(), c.got - 4);
    }
}

}  // namespace
}  // namespace clc
