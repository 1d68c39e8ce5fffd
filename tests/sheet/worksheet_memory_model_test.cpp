// Seeded runs of allocations and releases, checked step by step against a
// plain model of the free list: a sorted vector walked from the front.
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "sheet/worksheet_memory.h"
#include "sheet_fixture.h"

namespace clc {
namespace {

// Requests are met from a listed hole first, otherwise by lowering floor towards table_end.
// table_end stays fixed for a whole run, since the steps enter no cells.
struct ModelHeap {
    std::vector<FreeBlock> free;  // ascending address
    uint32_t floor;
    uint32_t table_end;

    // Returns 0 for a refusal, which cannot be mistaken for a block because no block starts below
    // address 16.
    uint32_t allocate(uint16_t size) {
        if (size == 0) return 0;
        const uint16_t need = std::max(size, kMinBlockSize);
        for (auto it = free.begin(); it != free.end(); ++it) {
            const auto [at, have] = *it;
            if (have == need) {
                free.erase(it);
                return at;
            }
            // The front of the hole is handed out and the rest stays listed. With a minimum of 6,
            // a 30-byte hole serves 24 but not 25, which would strand 5 bytes.
            if (have > need && have - need >= kMinBlockSize) {
                *it = {at + need, static_cast<uint16_t>(have - need)};
                return at;
            }
        }
        // The gap must stay larger than the request, so at least one byte is left over. Testing
        // this first also keeps floor - need from wrapping below zero.
        if (floor - table_end <= need || floor - need < 16) return 0;
        floor -= need;
        return floor;
    }

    void release(uint32_t start, uint16_t size) {
        uint16_t merged = std::max(size, kMinBlockSize);
        auto it = std::find_if(free.begin(), free.end(), [&](const FreeBlock& b) { return b.first >= start; });
        it = free.insert(it, {start, merged});
        // The follower is joined before the predecessor, so merged already counts it when the next
        // size check is made. The sums are computed as int and cannot wrap at 16 bits before the
        // comparison.
        if (auto after = std::next(it);
            after != free.end() && start + merged == after->first && merged + after->second <= kMaxBlockSize) {
            it->second = merged = static_cast<uint16_t>(merged + after->second);
            it = std::prev(free.erase(after));
        }
        if (it != free.begin()) {
            auto before = std::prev(it);
            if (before->first + before->second == start && before->second + merged <= kMaxBlockSize) {
                before->second = static_cast<uint16_t>(before->second + merged);
                free.erase(it);
                return;
            }
        }
        // Reached only without a predecessor merge. The floor rises past the block and any
        // follower it absorbed; a follower too big to join stays listed, now right at the floor.
        if (start == floor) {
            free.erase(it);
            floor += merged;
        }
    }
};

// Mostly cell-sized requests, a few near the 16-bit limit, now and then none.
uint16_t request_size(std::mt19937& rng) {
    // Out of 100 kinds, 1 asks for nothing, 3 for 60000 to 65535 bytes, 8 for up to 4000 and 88
    // for up to 300.
    const uint32_t kind = rng() % 100;
    if (kind == 0) return 0;
    if (kind < 4) return static_cast<uint16_t>(60000 + rng() % 5536);
    if (kind < 12) return static_cast<uint16_t>(1 + rng() % 4000);
    return static_cast<uint16_t>(1 + rng() % 300);
}

class MemoryModelTest : public SheetTest {};

TEST_F(MemoryModelTest, PlacementMatchesTheListWalkStepByStep) {
    const uint32_t memory_sizes[] = {0x1000, 0x3000, 0x10000, 0x40000, kMaxWorksheetMemory};
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        std::mt19937 rng(seed);
        const uint32_t memory = memory_sizes[seed % std::size(memory_sizes)];
        fresh_sheet(memory);
        ModelHeap model{{}, memory_top(), table_end()};
        // Sizes are kept as asked, not raised to the minimum, so both sides must raise them again
        // on release.
        std::vector<FreeBlock> live;  // blocks handed out, with the size asked
        // Large memories need more steps to fill up.
        const int steps = memory >= 0x40000 ? 3000 : 400;
        for (int step = 0; step < steps; ++step) {
            const uint32_t action = rng() % 100;
            if (live.empty() || action < 55) {
                const uint16_t size = request_size(rng);
                const uint32_t expect = model.allocate(size);
                ASSERT_EQ(allocate_block(size).position(), expect) << "seed " << seed << " step " << step;
                // A refused request leaves nothing to release later.
                if (expect != 0) live.emplace_back(expect, size);
            } else {
                // Now and then the block at the heap floor, else any.
                auto it = action < 62 ? std::min_element(live.begin(), live.end())
                                      : live.begin() + static_cast<long>(rng() % live.size());
                model.release(it->first, it->second);
                release_block(Location::at(it->first), it->second);
                live.erase(it);
            }
            // List, floor and gap are compared after each step, and ASSERT stops at the first
            // difference, so the message names the step that caused it.
            ASSERT_EQ(free_blocks(), model.free) << "seed " << seed << " step " << step;
            ASSERT_EQ(heap_floor().position(), model.floor) << "seed " << seed << " step " << step;
            ASSERT_EQ(free_gap_size(), model.floor - model.table_end);
        }
    }
}

}  // namespace
}  // namespace clc
