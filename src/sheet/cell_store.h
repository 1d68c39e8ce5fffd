// The cell store: every cell of the open worksheet, in a dense row-major
// table of slots at the bottom of the worksheet memory (A1 up to the
// right-most column and bottom-most row ever needed; it never shrinks).
// Cells outside the table are default-format blanks.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "sheet/cell_ref.h"
#include "sheet/cell_slot.h"
#include "sheet/worksheet_memory.h"

namespace clc {

// A cell as readers see it. Outside the table: Blank, 0xFF, no block.
struct Cell {
    CellType type = CellType::Blank;
    uint8_t format = kDefaultFormat;
    Location block;        // Label, Number, Formula
    int16_t integer = 0;   // Integer
    bool outside = false;
};

enum class CellOrder : uint8_t { Columnwise, Rowwise };

struct TrimResult {
    CellRange range;
    bool empty = true;
};

// Empties the store: a table of A1 only, an empty heap, so also an empty
// formula list. Global protection is a worksheet setting and is left as it is.
void reset_worksheet_memory();

// The table's extent, owned by the functions of this header and visible
// for the inline readers below, which every evaluation goes through.
struct CellTable {
    uint16_t columns = 1;
    uint16_t rows = 1;
    bool protection = false;  // global protection, a worksheet setting
};

extern CellTable g_cell_table;

inline uint16_t table_columns() { return g_cell_table.columns; }
inline uint16_t table_rows() { return g_cell_table.rows; }

// A slot is copied whole from the table, whose bytes are its fields in order.
static_assert(sizeof(CellSlot) == kSlotBytes && offsetof(CellSlot, format) == 1 && offsetof(CellSlot, content) == 2);

inline bool is_inside_table(CellRef cell) { return cell.col < g_cell_table.columns && cell.row < g_cell_table.rows; }
inline uint32_t slot_position(CellRef cell) {
    return (uint32_t{cell.row} * g_cell_table.columns + cell.col) * kSlotBytes;
}

// False (and the slot untouched) when the cell lies outside the table.
inline bool get_slot(CellRef cell, CellSlot& slot) {
    if (!is_inside_table(cell)) return false;
    std::memcpy(&slot, memory_at(slot_position(cell)), kSlotBytes);
    return true;
}

inline Cell get_cell(CellRef cell) {
    CellSlot slot;
    Cell c;
    if (!get_slot(cell, slot)) {
        c.outside = true;
        return c;
    }
    c.type = slot.type();
    c.format = slot.format;
    if (c.type == CellType::Integer)
        c.integer = slot.integer();
    else if (c.type != CellType::Blank)
        c.block = slot.block();
    return c;
}

inline bool is_nonblank(CellRef cell) {
    CellSlot slot;
    return get_slot(cell, slot) && slot.type() != CellType::Blank;
}

bool global_protection();
void set_global_protection(bool on);
// Puts global protection back as it was when it was made, on every path.
struct ProtectionRestored {
    bool before = global_protection();
    ~ProtectionRestored() { set_global_protection(before); }
};
// Raises "Protected cell" when protection is on and the byte's bit 7 is set.
void check_protection(uint8_t format);

// Grows the table to contain the cell ("Worksheet full", "Memory full";
// the table is unchanged when either is raised).
void ensure_cell(CellRef cell);

// Releases the content and makes the cell Blank; the format byte stays.
void erase_cell(CellRef cell);
// Erases, ensures the cell, sets the type and, for block_size > 0, gives it
// a fresh uninitialised block. "Memory full" leaves the cell as it was.
CellSlot new_cell(CellRef cell, CellType type, uint16_t block_size);
// A Label cell from the text with its prefix character; the format stays.
void store_label(CellRef cell, std::string_view text);

// Slot writes for cells inside the table (structural edits, file reading,
// formatting); cells outside are ignored, so call ensure_cell first.
void put_slot(CellRef cell, CellSlot slot);
void set_cell_format(CellRef cell, uint8_t format);

// Size of a cell's content block, computed from the content itself.
uint16_t content_block_size(CellType type, Location block);

// Label text, prefix character first.
std::string_view label_text(Location block);
// Stored numbers (8 bytes little-endian, as binary64 bit patterns), the
// content of Number blocks and the value of formula records.
inline uint64_t read_stored(Location place) {
    uint64_t bits;
    std::memcpy(&bits, memory_at(place), sizeof bits);
    return bits;
}
inline void write_stored(Location place, uint64_t bits) { std::memcpy(memory_at(place), &bits, sizeof bits); }
// The same as doubles, which carry the bit pattern unchanged.
inline double read_stored_number(Location place) { return std::bit_cast<double>(read_stored(place)); }
inline void write_stored_number(Location place, double value) {
    write_stored(place, std::bit_cast<uint64_t>(value));
}

// The part of the range that holds used cells (content or a format).
TrimResult trim_range(const CellRange& range);

// The part of the range inside the table, as first/last column and row;
// false when nothing of it lies inside.
bool clip_to_table(const CellRange& range, CellRange& inside);

// Calls visit(CellRef, const Cell&) for every cell of the range that lies
// inside the table, in the given order.
template <class Visitor>
void for_each_cell(const CellRange& range, CellOrder order, Visitor&& visit) {
    CellRange in;
    if (!clip_to_table(range, in)) return;
    if (order == CellOrder::Columnwise) {
        for (uint32_t c = in.first_col; c <= in.last_col; ++c)
            for (uint32_t r = in.first_row; r <= in.last_row; ++r) {
                CellRef ref{static_cast<uint16_t>(c), static_cast<uint16_t>(r)};
                visit(ref, get_cell(ref));
            }
    } else {
        for (uint32_t r = in.first_row; r <= in.last_row; ++r)
            for (uint32_t c = in.first_col; c <= in.last_col; ++c) {
                CellRef ref{static_cast<uint16_t>(c), static_cast<uint16_t>(r)};
                visit(ref, get_cell(ref));
            }
    }
}

}  // namespace clc
