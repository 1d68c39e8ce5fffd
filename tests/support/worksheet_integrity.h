// Whether the worksheet memory is whole: every heap byte belongs to exactly
// one content block, name entry or free block; every Formula cell's record
// is on the formula list once, with its own address; the list's links agree
// both ways. The first fault found, or "" when there is none.
#pragma once
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet/name_list.h"
#include "sheet/opcodes.h"

namespace clc::test {

namespace integrity_detail {

// One claimed stretch of the heap, from start up to but not including start + size; owner is the
// text used to name it in a fault.
struct Span {
    uint32_t start, size;
    std::string owner;
};

// No span outside the heap, no overlap and a total equal to the heap's size together mean that
// each byte has exactly one owner. With a floor of 100 and a top of 130, spans 100+10 and 115+15
// pass the loop but total 25, so 5 bytes are reported as belonging to nothing.
inline std::string check_spans(std::vector<Span> spans) {
    const uint32_t floor = heap_floor().position();
    uint64_t total = 0;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        if (s.start < floor || s.start + s.size > memory_top()) return s.owner + " lies outside the heap";
        // Comparing neighbours is enough: the spans are sorted by start, and the earlier ones have
        // already been found not to overlap.
        if (i > 0 && spans[i - 1].start + spans[i - 1].size > s.start) return s.owner + " overlaps " + spans[i - 1].owner;
        total += s.size;
    }
    if (total != memory_top() - floor)
        return std::to_string(memory_top() - floor - total) + " heap bytes belong to nothing";
    return {};
}

}  // namespace integrity_detail

// Returns at the first fault, so the order matters: the table's bounds come before the cells, and
// the cells build the record map that the list walk needs. Cells, names and free blocks each add
// spans, which are compared only at the end.
inline std::string worksheet_integrity() {
    using integrity_detail::Span;
    if (table_end() != uint32_t{table_columns()} * table_rows() * kSlotBytes) return "table end is not the table's size";
    if (table_end() > heap_floor().position()) return "the table runs into the heap";

    std::vector<Span> spans;
    std::map<uint32_t, CellRef> records;  // Formula cells by record position
    for (uint16_t r = 0; r < table_rows(); ++r)
        for (uint16_t c = 0; c < table_columns(); ++c) {
            const CellRef at{c, r};
            const Cell cell = get_cell(at);
            const std::string name = cell_name(at);
            if (static_cast<int>(cell.type) > static_cast<int>(CellType::Formula)) return name + " has a bad type";
            // These two types claim no heap block, so they add no span. A Blank must also have a
            // slot of zeros.
            if (cell.type == CellType::Blank || cell.type == CellType::Integer) {
                CellSlot slot;
                get_slot(at, slot);
                if (cell.type == CellType::Blank && (slot.type_byte != 0 || slot.content != 0))
                    return name + " is a Blank with content";
                continue;
            }
            if (cell.block.position() < heap_floor().position() || cell.block.position() >= memory_top())
                return name + " points outside the heap";
            if (cell.type == CellType::Formula) {
                // The length is checked before the code is read: with n == 0 the index n - 1 below
                // would fall before the code's first byte.
                const uint16_t n = formula_code_length(cell.block);
                if (n == 0 || n > kMaxFormulaCode || cell.block.position() + kFormulaHeaderBytes + n > memory_top())
                    return name + " has a bad code length";
                if (formula_code(cell.block)[n - 1] != static_cast<uint8_t>(Op::END)) return name + "'s code has no END";
                // Two cells sharing one record are caught here, since the record can name just one
                // of them.
                if (formula_own_cell(cell.block) != at) return name + "'s record names another cell";
                if (formula_column_word(cell.block) & kOwnColumnMarks) return name + "'s record keeps sort marks";
                records[cell.block.position()] = at;
            }
            // A block counts for at least kMinBlockSize even when its content is shorter;
            // otherwise the remainder would show up as bytes belonging to nothing.
            const uint16_t size = std::max(content_block_size(cell.type, cell.block), kMinBlockSize);
            spans.push_back({cell.block.position(), size, name});
        }

    // The formula list: each record once, the links agreeing both ways.
    std::set<uint32_t> listed;
    // Starts as a default Location, so the first record's back link must equal that, and so must
    // the tail of an empty list.
    Location prev;
    for (Location r = g_formula_list.formulas.head; !r.is_none(); prev = r, r = formula_next(r)) {
        if (!records.contains(r.position())) return "the formula list holds a record of no Formula cell";
        // A repeated record ends the walk, so a list that loops back on itself cannot keep this
        // running for ever.
        if (!listed.insert(r.position()).second) return "the formula list holds " + cell_name(records[r.position()]) + " twice";
        if (formula_prev(r) != prev) return "the formula list's links disagree at " + cell_name(records[r.position()]);
    }
    if (g_formula_list.formulas.tail != prev) return "the formula list's tail is not its last record";
    // The walk proved that listed records belong to cells; this proves the converse, that no
    // cell's record was left out.
    for (const auto& [position, at] : records)
        if (!listed.contains(position)) return cell_name(at) + " is missing from the formula list";

    // Name entries have one size per list, taken from the list itself, and share the heap with
    // cell contents.
    for (const NameList* list : {&g_range_names, &g_named_graphs})
        for (Location e : entries(*list)) spans.push_back({e.position(), list->entry_bytes, entry_name(e)});

    // Positions must rise strictly from 0, which also ends the walk if the links form a circle.
    uint32_t last_free = 0;
    for (Location b = free_list_head(); !b.is_none();) {
        const uint32_t p = b.position();
        if (p <= last_free) return "the free list is out of order";
        const uint16_t size = read_word(p + 4);
        if (size < kMinBlockSize) return "a free block is smaller than its header";
        spans.push_back({p, size, "a free block"});
        last_free = p;
        // The link to the next free block is split: its first part is the word at p + 2, its
        // second the low four bits of the word at p. The other bits of that word are masked off.
        b = {read_word(p + 2), static_cast<uint8_t>(read_word(p) & 0x0F)};
    }
    return integrity_detail::check_spans(std::move(spans));
}

}  // namespace clc::test
