#include "sheet/worksheet_memory.h"

#include <algorithm>
#include <cassert>

namespace clc {

WorksheetMemory g_worksheet_memory;
alignas(16) uint8_t g_worksheet_bytes[kMaxWorksheetMemory];

namespace {

// Heap blocks must not start in paragraph 0, which means "none".
constexpr uint32_t kLowestBlock = 16;

// Free-block header fields.
constexpr uint32_t kLinkOffset = 0;
constexpr uint32_t kLinkParagraph = 2;
constexpr uint32_t kFreeSize = 4;

Location free_link(Location block) {
    uint32_t p = block.position();
    return {read_word(p + kLinkParagraph), static_cast<uint8_t>(read_word(p + kLinkOffset) & 0x0F)};
}

void set_free_link(Location block, Location next) {
    uint32_t p = block.position();
    write_word(p + kLinkOffset, next.offset);
    write_word(p + kLinkParagraph, next.paragraph);
}

uint16_t free_size(Location block) { return read_word(block.position() + kFreeSize); }
void set_free_size(Location block, uint16_t size) { write_word(block.position() + kFreeSize, size); }

// The link that points at a block: the list head when `before` is none,
// else the link of the free block before it.
void set_link_after(Location before, Location next) {
    if (before.is_none())
        g_worksheet_memory.free_head = next;
    else
        set_free_link(before, next);
}

}  // namespace

void set_worksheet_memory_size(uint32_t bytes) {
    g_worksheet_memory.size = std::clamp(bytes, kMinWorksheetMemory, kMaxWorksheetMemory) & ~uint32_t{0x0F};
}

uint32_t worksheet_memory_size() { return g_worksheet_memory.size; }
uint32_t memory_top() { return g_worksheet_memory.top; }

void reset_heap(uint32_t table_bytes) {
    g_worksheet_memory.top = g_worksheet_memory.size;
    g_worksheet_memory.heap_floor = g_worksheet_memory.top;
    g_worksheet_memory.free_head = kNoLocation;
    g_worksheet_memory.table_end = table_bytes;
}

uint32_t free_gap_size() { return g_worksheet_memory.heap_floor - g_worksheet_memory.table_end; }
uint32_t table_end() { return g_worksheet_memory.table_end; }
Location heap_floor() { return Location::at(g_worksheet_memory.heap_floor); }
Location free_list_head() { return g_worksheet_memory.free_head; }

void set_table_end(uint32_t position) {
    assert(position < g_worksheet_memory.heap_floor);
    g_worksheet_memory.table_end = position;
}

Location allocate_block(uint16_t size) {
    if (size == 0) return kNoLocation;
    const uint16_t need = std::max(size, kMinBlockSize);

    Location before;
    for (Location block = g_worksheet_memory.free_head; !block.is_none(); block = free_link(block)) {
        const uint16_t have = free_size(block);
        if (have == need) {
            set_link_after(before, free_link(block));
            return block;
        }
        // A surplus below a free-block header cannot stand alone: skip it.
        if (have > need && have - need >= kMinBlockSize) {
            Location rest = Location::at(block.position() + need);
            set_free_link(rest, free_link(block));
            set_free_size(rest, static_cast<uint16_t>(have - need));
            set_link_after(before, rest);
            return block;
        }
        before = block;
    }

    if (free_gap_size() <= need || g_worksheet_memory.heap_floor - need < kLowestBlock) return kNoLocation;
    g_worksheet_memory.heap_floor -= need;
    return Location::at(g_worksheet_memory.heap_floor);
}

void release_block(Location block, uint16_t size) {
    if (size == 0 || block.is_none()) return;
    uint16_t merged = std::max(size, kMinBlockSize);
    const uint32_t start = block.position();

    Location before;
    Location after = g_worksheet_memory.free_head;
    while (!after.is_none() && after.position() < start) {
        before = after;
        after = free_link(after);
    }
    set_free_link(block, after);
    set_link_after(before, block);

    if (!after.is_none() && start + merged == after.position() && merged + free_size(after) <= kMaxBlockSize) {
        merged = static_cast<uint16_t>(merged + free_size(after));
        set_free_link(block, free_link(after));
    }
    set_free_size(block, merged);

    if (!before.is_none() && before.position() + free_size(before) == start &&
        free_size(before) + merged <= kMaxBlockSize) {
        set_free_size(before, static_cast<uint16_t>(free_size(before) + merged));
        set_free_link(before, free_link(block));
        return;
    }

    if (start == g_worksheet_memory.heap_floor) {
        g_worksheet_memory.free_head = free_link(block);
        g_worksheet_memory.heap_floor += merged;
    }
}

}  // namespace clc
