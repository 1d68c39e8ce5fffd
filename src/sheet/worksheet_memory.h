// The worksheet memory: one byte region shared by the cell table and the heap.
//
//   0                 table end           heap floor                  top
//   +-----------------+-------------------+---------------------------+
//   | cell table      |     free gap      | heap: content blocks,     |
//   | 4 bytes a slot, |                   | name and graph entries,   |
//   | grows upward    |                   | free blocks; grows down   |
//   +-----------------+-------------------+---------------------------+
//
// A place in the region is a 20-bit location: paragraph (position / 16) and
// offset (position % 16). Paragraph 0 holds the start of the table, so no
// heap block can lie there and paragraph 0 doubles as "no location".
//
// A released area is a free block, at least 6 bytes, chained in ascending
// address order:
//   bytes 0-1  offset of the next free block (0..15)
//   bytes 2-3  paragraph of the next free block (0 = end of list)
//   bytes 4-5  size of this block in bytes
// An index beside the list, in static memory, finds first fit and a block's
// neighbours without walking the list (worksheet_memory.cpp).
#pragma once
#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>
#include <cstring>

namespace clc {

// One paragraph short of 1 MiB, so the top itself is still a 16-bit paragraph.
inline constexpr uint32_t kMaxWorksheetMemory = 0x100000 - 16;
inline constexpr uint32_t kMinWorksheetMemory = 0x1000;
inline constexpr uint16_t kMinBlockSize = 6;    // a free-block header
inline constexpr uint32_t kMaxBlockSize = 0xFFFF;

struct Location {
    uint16_t paragraph = 0;
    uint8_t offset = 0;  // 0..15

    static constexpr Location at(uint32_t position) {
        return {static_cast<uint16_t>(position >> 4), static_cast<uint8_t>(position & 0x0F)};
    }
    constexpr uint32_t position() const { return (uint32_t{paragraph} << 4) + offset; }
    constexpr bool is_none() const { return paragraph == 0; }
    friend constexpr bool operator==(const Location&, const Location&) = default;
    friend constexpr auto operator<=>(const Location& a, const Location& b) { return a.position() <=> b.position(); }
};

inline constexpr Location kNoLocation{};

// Size of the region used from the next reset on (start-up decides it);
// rounded down to whole paragraphs and kept within the limits above.
void set_worksheet_memory_size(uint32_t bytes);
uint32_t worksheet_memory_size();
// The top of the region in use (its size at the last reset).
uint32_t memory_top();

// Empties the heap and puts the table end at `table_bytes`.
void reset_heap(uint32_t table_bytes);

// First fit from the free list, else from the free gap, which must keep at
// least one byte. A request of 0 returns kNoLocation; a failed one too.
Location allocate_block(uint16_t size);
// Gives a block back; it merges with free neighbours and, at the heap floor,
// returns to the free gap.
void release_block(Location block, uint16_t size);

// The region and its bounds, owned by the functions of this header; they
// are visible only so that the accessors below can be inline, since
// evaluation and the recalculation sort go through them for every field.
struct WorksheetMemory {
    uint32_t size = kMaxWorksheetMemory;  // for the next reset
    uint32_t top = kMaxWorksheetMemory;
    uint32_t table_end = 0;
    uint32_t heap_floor = kMaxWorksheetMemory;
    Location free_head;
};

extern WorksheetMemory g_worksheet_memory;
extern uint8_t g_worksheet_bytes[kMaxWorksheetMemory];

// Multi-byte fields are copied whole, which needs the host's byte order to
// be the region's.
static_assert(std::endian::native == std::endian::little);

// The bytes of a heap block or table slot, for reading and writing in place.
inline uint8_t* memory_at(uint32_t position) {
    assert(position < g_worksheet_memory.top);
    return g_worksheet_bytes + position;
}
inline uint8_t* memory_at(Location place) { return memory_at(place.position()); }

// Little-endian 16-bit words anywhere in the region.
inline uint16_t read_word(uint32_t position) {
    uint16_t word;
    std::memcpy(&word, memory_at(position), sizeof word);
    return word;
}
inline void write_word(uint32_t position, uint16_t word) { std::memcpy(memory_at(position), &word, sizeof word); }

uint32_t free_gap_size();   // shown as the available memory on the status screen
uint32_t table_end();
Location heap_floor();
Location free_list_head();

// Moves the table end (growth only); the caller has checked the free gap.
void set_table_end(uint32_t position);

}  // namespace clc
