#include "sheet/cell_store.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/error.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet/name_list.h"

namespace clc {

CellTable g_cell_table;

namespace {

CellSlot read_slot(uint32_t index) {
    CellSlot slot;
    std::memcpy(&slot, memory_at(index * kSlotBytes), kSlotBytes);
    return slot;
}

void write_slot(uint32_t index, CellSlot slot) { std::memcpy(memory_at(index * kSlotBytes), &slot, kSlotBytes); }

void fill_fresh(uint32_t first_index, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) write_slot(first_index + i, kFreshSlot);
}

uint32_t slot_index(CellRef cell) { return slot_position(cell) / kSlotBytes; }

// Every row gets `added` fresh slots at its end. Working from the last row
// down, no slot is overwritten before it has moved, because rows only move up.
void widen_rows(uint16_t added) {
    const uint32_t old_width = g_cell_table.columns;
    const uint32_t new_width = old_width + added;
    for (uint32_t r = g_cell_table.rows; r-- > 0;) {
        fill_fresh(r * new_width + old_width, added);
        if (r > 0)
            std::memmove(memory_at(r * new_width * kSlotBytes), memory_at(r * old_width * kSlotBytes),
                         old_width * kSlotBytes);
    }
    g_cell_table.columns = static_cast<uint16_t>(new_width);
}

// A store without a reset still reads as an empty worksheet.
[[maybe_unused]] const bool g_reset_at_load = (reset_worksheet_memory(), true);

}  // namespace

void reset_worksheet_memory() {
    reset_heap(kSlotBytes);
    reset_formula_list();  // its records were in the heap
    forget_name_lists();   // and so were their entries
    g_cell_table.columns = 1;
    g_cell_table.rows = 1;
    write_slot(0, kFreshSlot);
}

bool global_protection() { return g_cell_table.protection; }
void set_global_protection(bool on) { g_cell_table.protection = on; }

void check_protection(uint8_t format) {
    if (g_cell_table.protection && (format & kProtectionBit)) report_error(Err::ProtectedCell);
}

// All checks come before any change, so a refused growth leaves the table
// exactly as it was.
void ensure_cell(CellRef cell) {
    if (cell.col >= kColumns || cell.row >= kRows) report_error(Err::WorksheetFull);
    const uint32_t columns = std::max<uint32_t>(g_cell_table.columns, cell.col + 1u);
    const uint32_t rows = std::max<uint32_t>(g_cell_table.rows, cell.row + 1u);
    const uint32_t old_bytes = table_end();
    const uint32_t new_bytes = columns * rows * kSlotBytes;
    if (new_bytes == old_bytes) return;
    if (new_bytes - old_bytes >= free_gap_size()) report_error(Err::MemoryFull);

    if (columns > g_cell_table.columns) {
        set_table_end(g_cell_table.rows * columns * kSlotBytes);
        widen_rows(static_cast<uint16_t>(columns - g_cell_table.columns));
    }
    if (rows > g_cell_table.rows) {
        set_table_end(new_bytes);
        fill_fresh(uint32_t{g_cell_table.rows} * columns, (rows - g_cell_table.rows) * columns);
        g_cell_table.rows = static_cast<uint16_t>(rows);
    }
}

uint16_t content_block_size(CellType type, Location block) {
    switch (type) {
        case CellType::Label: return static_cast<uint16_t>(label_text(block).size() + 1);
        case CellType::Number: return kNumberBlockBytes;
        case CellType::Formula: return static_cast<uint16_t>(kFormulaHeaderBytes + formula_code_length(block));
        default: return 0;
    }
}

void erase_cell(CellRef cell) {
    CellSlot slot;
    if (!get_slot(cell, slot)) {
        check_protection(kDefaultFormat);
        return;
    }
    check_protection(slot.format);
    if (slot.type() == CellType::Blank) return;
    if (slot.type() == CellType::Formula) {
        unlink_formula(slot.block());
        g_formula_list.reorder_needed = true;
    }
    release_block(slot.block(), content_block_size(slot.type(), slot.block()));
    slot.type_byte = 0;
    slot.content = 0;
    write_slot(slot_index(cell), slot);
}

namespace {

// A cell's old content, kept while new_cell replaces it.
struct HeldCell {
    CellSlot slot;  // fresh when the cell lay outside the table
    uint16_t size = 0;
    std::array<uint8_t, kMaxBlockSize> bytes;
};
HeldCell g_held;

void hold_cell(CellRef cell) {
    g_held.slot = kFreshSlot;
    g_held.size = 0;
    if (!get_slot(cell, g_held.slot) || g_held.slot.type() == CellType::Blank) return;
    g_held.size = content_block_size(g_held.slot.type(), g_held.slot.block());
    std::memcpy(g_held.bytes.data(), memory_at(g_held.slot.block()), g_held.size);
}

// The block just released always fits again: it went back to the free gap
// or to a free block at least as large, whose surplus can stand alone.
void put_back_held(uint32_t index) {
    CellSlot slot = g_held.slot;
    if (g_held.size > 0) {
        const Location block = allocate_block(g_held.size);
        if (block.is_none()) {   // cannot happen, as above; the default blank, at worst
            write_slot(index, kFreshSlot);
            return;
        }
        std::memcpy(memory_at(block), g_held.bytes.data(), g_held.size);
        slot.type_byte = static_cast<uint8_t>((block.offset << 4) | (slot.type_byte & 0x0F));
        slot.content = block.paragraph;
        if (slot.type() == CellType::Formula) append_formula(block);
    }
    write_slot(index, slot);
}

}  // namespace

CellSlot new_cell(CellRef cell, CellType type, uint16_t block_size) {
    // A cell that cannot have its new block keeps its old content: the
    // first fit may refuse a block even a little smaller than the one freed.
    if (block_size > 0) hold_cell(cell);
    erase_cell(cell);
    ensure_cell(cell);
    const uint32_t index = slot_index(cell);
    CellSlot slot = read_slot(index);
    slot.type_byte = static_cast<uint8_t>(type);
    slot.content = 0;
    if (block_size > 0) {
        Location block = allocate_block(block_size);
        if (block.is_none()) {
            put_back_held(index);
            report_error(Err::MemoryFull);
        }
        slot.type_byte |= static_cast<uint8_t>(block.offset << 4);
        slot.content = block.paragraph;
    }
    write_slot(index, slot);
    return slot;
}

void store_label(CellRef cell, std::string_view text) {
    // A label ends at its first NUL, and its block must fit a 16-bit size.
    text = text.substr(0, std::min<size_t>(text.find('\0'), kMaxBlockSize - 1));
    CellSlot slot = new_cell(cell, CellType::Label, static_cast<uint16_t>(text.size() + 1));
    uint8_t* p = memory_at(slot.block());
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = 0;
}

void put_slot(CellRef cell, CellSlot slot) {
    if (is_inside_table(cell)) write_slot(slot_index(cell), slot);
}

void set_cell_format(CellRef cell, uint8_t format) {
    if (!is_inside_table(cell)) return;
    CellSlot slot = read_slot(slot_index(cell));
    slot.format = format;
    write_slot(slot_index(cell), slot);
}

std::string_view label_text(Location block) {
    const char* p = reinterpret_cast<const char*>(memory_at(block));
    return {p, strnlen(p, memory_top() - block.position())};
}

bool clip_to_table(const CellRange& range, CellRange& in) {
    if (!range.is_set() || range.first_col >= g_cell_table.columns || range.first_row >= g_cell_table.rows) return false;
    in = range;
    in.last_col = std::min<uint16_t>(range.last_col, g_cell_table.columns - 1);
    in.last_row = std::min<uint16_t>(range.last_row, g_cell_table.rows - 1);
    return in.first_col <= in.last_col && in.first_row <= in.last_row;
}

// The scan order (bottom row first, then right-most column) finds the last
// used row and the last used column of the range without a full pass.
TrimResult trim_range(const CellRange& range) {
    TrimResult result{{range.first_col, range.first_row, range.first_col, range.first_row}, true};
    CellRange in;
    if (!clip_to_table(range, in)) return result;

    auto used = [](int col, int row) { return read_slot(uint32_t(row) * g_cell_table.columns + col).is_used(); };
    int last_row = -1;
    for (int r = in.last_row; r >= in.first_row && last_row < 0; --r)
        for (int c = in.last_col; c >= in.first_col; --c)
            if (used(c, r)) {
                last_row = r;
                break;
            }
    if (last_row < 0) return result;

    int last_col = -1;
    for (int c = in.last_col; c >= in.first_col && last_col < 0; --c)
        for (int r = last_row; r >= in.first_row; --r)
            if (used(c, r)) {
                last_col = c;
                break;
            }
    result.range.last_col = static_cast<uint16_t>(last_col);
    result.range.last_row = static_cast<uint16_t>(last_row);
    result.empty = false;
    return result;
}

}  // namespace clc
