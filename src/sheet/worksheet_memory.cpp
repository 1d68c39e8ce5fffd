#include "sheet/worksheet_memory.h"

#include <algorithm>
#include <bit>
#include <iterator>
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

// The free list lives in the blocks; beside it, in static memory, an index
// answers its two questions without a walk from the head:
//   - a bitmap with one bit for each byte position where a free block
//     starts: the free block before a position is the highest set bit below
//     it;
//   - a summary of each 512-byte chunk of the region, kept exact on every
//     change: its largest free block, and which sizes within 5 bytes below
//     that occur, so that it tells exactly whether the chunk holds a block
//     first fit would take. First fit walks only the first chunk that does,
//     visiting its blocks in the same order as the list does;
//   - the largest free block of each group of 64 chunks, so that searches
//     pass over empty or crowded stretches a group at a time.
// A chunk holds at most 85 block starts, so every step stays short.
constexpr uint32_t kChunkBytes = 512;
constexpr uint32_t kWordsPerChunk = kChunkBytes / 64;
constexpr uint32_t kChunks = (kMaxWorksheetMemory + kChunkBytes - 1) / kChunkBytes;
constexpr uint32_t kChunksPerGroup = 64;
constexpr uint32_t kGroups = (kChunks + kChunksPerGroup - 1) / kChunksPerGroup;

struct ChunkSummary {
    uint16_t largest = 0;       // 0: no free block starts in the chunk
    uint8_t near_largest = 0;   // bit k: a block of `largest - k` bytes, k < kMinBlockSize
};

uint64_t g_free_starts[kChunks * kWordsPerChunk];
ChunkSummary g_chunks[kChunks];
uint16_t g_group_largest[kGroups];

uint32_t first_chunk_of(uint32_t group) { return group * kChunksPerGroup; }
uint32_t end_chunk_of(uint32_t group) { return std::min(kChunks, (group + 1) * kChunksPerGroup); }

// A block fits when it is the size or leaves a surplus that can stand
// alone; below `need + kMinBlockSize` only the exact size does.
bool fits(uint16_t have, uint16_t need) { return have == need || (have > need && have - need >= kMinBlockSize); }

bool chunk_has_fit(const ChunkSummary& c, uint16_t need) {
    if (c.largest < need) return false;
    if (c.largest - need >= kMinBlockSize) return true;
    return (c.near_largest >> (c.largest - need)) & 1;
}

void mark_free_start(uint32_t position) { g_free_starts[position / 64] |= uint64_t{1} << (position % 64); }
void clear_free_start(uint32_t position) { g_free_starts[position / 64] &= ~(uint64_t{1} << (position % 64)); }

// Calls `visit(position)` for each free block starting in a chunk, in
// address order, until it returns true; returns that position, or 0.
template <typename Visit>
uint32_t find_in_chunk(uint32_t chunk, Visit visit) {
    for (uint32_t w = chunk * kWordsPerChunk; w < (chunk + 1) * kWordsPerChunk; ++w)
        for (uint64_t bits = g_free_starts[w]; bits != 0; bits &= bits - 1) {
            const uint32_t position = w * 64 + static_cast<uint32_t>(std::countr_zero(bits));
            if (visit(position)) return position;
        }
    return 0;
}

void update_chunk(uint32_t position) {
    const uint32_t chunk = position / kChunkBytes;
    ChunkSummary summary;
    find_in_chunk(chunk, [&](uint32_t p) {
        const uint16_t size = read_word(p + kFreeSize);
        if (size > summary.largest) {
            const uint32_t rise = size - summary.largest;
            summary.near_largest = rise < kMinBlockSize ? static_cast<uint8_t>(summary.near_largest << rise) : 0;
            summary.largest = size;
        }
        if (summary.largest - size < kMinBlockSize) summary.near_largest |= static_cast<uint8_t>(1 << (summary.largest - size));
        return false;
    });
    const uint16_t was = g_chunks[chunk].largest;
    g_chunks[chunk] = summary;

    const uint32_t group = chunk / kChunksPerGroup;
    uint16_t& group_largest = g_group_largest[group];
    if (summary.largest >= group_largest) {
        group_largest = summary.largest;
    } else if (was == group_largest) {
        group_largest = 0;
        for (uint32_t c = first_chunk_of(group); c < end_chunk_of(group); ++c)
            group_largest = std::max(group_largest, g_chunks[c].largest);
    }
}

bool same_chunk(uint32_t a, uint32_t b) { return a / kChunkBytes == b / kChunkBytes; }

// The first free block that first fit would take, or 0.
uint32_t first_fit(uint16_t need) {
    if (g_worksheet_memory.free_head.is_none()) return 0;
    uint32_t chunk = g_worksheet_memory.free_head.position() / kChunkBytes;
    while (chunk < kChunks) {
        const uint32_t group = chunk / kChunksPerGroup;
        if (g_group_largest[group] < need) {
            chunk = end_chunk_of(group);
        } else if (!chunk_has_fit(g_chunks[chunk], need)) {
            ++chunk;
        } else {
            return find_in_chunk(chunk, [need](uint32_t p) { return fits(read_word(p + kFreeSize), need); });
        }
    }
    return 0;
}

// The nearest chunk below `chunk` where a free block starts, or kChunks.
uint32_t occupied_chunk_below(uint32_t chunk) {
    while (chunk % kChunksPerGroup != 0)
        if (g_chunks[--chunk].largest != 0) return chunk;
    uint32_t group = chunk / kChunksPerGroup;
    while (group > 0 && g_group_largest[group - 1] == 0) --group;
    if (group == 0) return kChunks;
    chunk = first_chunk_of(group);
    while (g_chunks[--chunk].largest == 0) {
    }
    return chunk;
}

// The free block that starts last below `position`, or none.
Location free_block_before(uint32_t position) {
    if (g_worksheet_memory.free_head.is_none() || position <= g_worksheet_memory.free_head.position()) return kNoLocation;
    uint32_t w = position / 64;
    uint64_t bits = g_free_starts[w] & ((uint64_t{1} << (position % 64)) - 1);
    const uint32_t first_word_of_chunk = (position / kChunkBytes) * kWordsPerChunk;
    while (bits == 0 && w > first_word_of_chunk) bits = g_free_starts[--w];
    if (bits == 0) {
        const uint32_t chunk = occupied_chunk_below(position / kChunkBytes);
        if (chunk == kChunks) return kNoLocation;
        w = (chunk + 1) * kWordsPerChunk;
        while (bits == 0) bits = g_free_starts[--w];
    }
    return Location::at(w * 64 + 63 - static_cast<uint32_t>(std::countl_zero(bits)));
}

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
    std::fill(std::begin(g_free_starts), std::end(g_free_starts), 0);
    std::fill(std::begin(g_chunks), std::end(g_chunks), ChunkSummary{});
    std::fill(std::begin(g_group_largest), std::end(g_group_largest), 0);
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

    if (const uint32_t found = first_fit(need); found != 0) {
        const Location block = Location::at(found);
        const Location before = free_block_before(found);
        const uint16_t have = free_size(block);
        Location next = free_link(block);
        clear_free_start(found);
        if (have > need) {
            const Location rest = Location::at(found + need);
            set_free_link(rest, next);
            set_free_size(rest, static_cast<uint16_t>(have - need));
            mark_free_start(rest.position());
            next = rest;
        }
        set_link_after(before, next);
        update_chunk(found);
        if (have > need && !same_chunk(found, next.position())) update_chunk(next.position());
        return block;
    }

    if (free_gap_size() <= need || g_worksheet_memory.heap_floor - need < kLowestBlock) return kNoLocation;
    g_worksheet_memory.heap_floor -= need;
    return Location::at(g_worksheet_memory.heap_floor);
}

void release_block(Location block, uint16_t size) {
    if (size == 0 || block.is_none()) return;
    uint16_t merged = std::max(size, kMinBlockSize);
    const uint32_t start = block.position();

    const Location before = free_block_before(start);
    const Location after = before.is_none() ? g_worksheet_memory.free_head : free_link(before);
    set_free_link(block, after);
    set_link_after(before, block);
    mark_free_start(start);

    if (!after.is_none() && start + merged == after.position() && merged + free_size(after) <= kMaxBlockSize) {
        merged = static_cast<uint16_t>(merged + free_size(after));
        set_free_link(block, free_link(after));
        clear_free_start(after.position());
    }
    set_free_size(block, merged);

    if (!before.is_none() && before.position() + free_size(before) == start &&
        free_size(before) + merged <= kMaxBlockSize) {
        set_free_size(before, static_cast<uint16_t>(free_size(before) + merged));
        set_free_link(before, free_link(block));
        clear_free_start(start);
    } else if (start == g_worksheet_memory.heap_floor) {
        g_worksheet_memory.free_head = free_link(block);
        g_worksheet_memory.heap_floor += merged;
        clear_free_start(start);
    }

    update_chunk(start);
    for (Location neighbour : {before, after})
        if (!neighbour.is_none() && !same_chunk(neighbour.position(), start)) update_chunk(neighbour.position());
}

}  // namespace clc
