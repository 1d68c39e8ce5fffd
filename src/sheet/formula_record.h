// The content block of a Formula cell, all words little-endian:
//
//   0   8 bytes  value of the last evaluation (stored number; 0 when entered)
//   8   16-bit   code length n
//   10  8-bit    next record in the formula list: offset
//   11  16-bit   next record: paragraph (0 = none)
//   13  8-bit    previous record: offset
//   14  16-bit   previous record: paragraph (0 = none)
//   16  16-bit   own column; bits 14-15 are mark bits, masked off when read
//   18  16-bit   own row
//   20  n bytes  formula code, ending with END
//
// The own address is the origin of the code's relative references, so it is
// rewritten whenever the cell moves. Records never move in memory.
#pragma once
#include <cstdint>
#include <cstring>

#include "sheet/cell_ref.h"
#include "sheet/cell_store.h"
#include "sheet/worksheet_memory.h"

namespace clc {

inline constexpr uint16_t kFormulaHeaderBytes = 20;
inline constexpr uint16_t kMaxFormulaCode = 2048;
inline constexpr uint16_t kMaxFormulaBlock = kFormulaHeaderBytes + kMaxFormulaCode;
inline constexpr uint16_t kOwnColumnMarks = 0xC000;

// Field offsets within the record; the value is at 0.
namespace formula_field {
inline constexpr uint32_t kCodeLength = 8;
inline constexpr uint32_t kNextOffset = 10;
inline constexpr uint32_t kNextParagraph = 11;
inline constexpr uint32_t kPrevOffset = 13;
inline constexpr uint32_t kPrevParagraph = 14;
inline constexpr uint32_t kOwnColumn = 16;
inline constexpr uint32_t kOwnRow = 18;

inline uint32_t at(Location record, uint32_t offset) { return record.position() + offset; }
}  // namespace formula_field

// The links by the record's position in the region, each the position of the
// record it leads to (paragraph 0 is none): the chain operations work on
// positions, so that a record's location is converted once, not per field.
namespace record_links {
inline uint32_t read(uint32_t field) {  // the offset byte, then the paragraph word
    const uint8_t* p = memory_at(field);
    uint16_t paragraph;
    std::memcpy(&paragraph, p + 1, sizeof paragraph);
    return (uint32_t{paragraph} << 4) + (p[0] & 0x0F);
}
inline void write(uint32_t field, uint32_t link) {
    uint8_t* p = memory_at(field);
    const uint16_t paragraph = static_cast<uint16_t>(link >> 4);
    p[0] = static_cast<uint8_t>(link & 0x0F);
    std::memcpy(p + 1, &paragraph, sizeof paragraph);
}
static_assert(formula_field::kNextParagraph == formula_field::kNextOffset + 1 &&
              formula_field::kPrevParagraph == formula_field::kPrevOffset + 1);

inline uint32_t next(uint32_t record) { return read(record + formula_field::kNextOffset); }
inline uint32_t prev(uint32_t record) { return read(record + formula_field::kPrevOffset); }
inline void set_next(uint32_t record, uint32_t next) { write(record + formula_field::kNextOffset, next); }
inline void set_prev(uint32_t record, uint32_t prev) { write(record + formula_field::kPrevOffset, prev); }
inline bool is_none(uint32_t link) { return Location::at(link).is_none(); }
}  // namespace record_links

// The fields, inline: evaluation and the recalculation sort read them for
// every formula.

// The value, at offset 0, so read_stored at the record gives its bit pattern.
inline double formula_value(Location record) { return read_stored_number(record); }
inline void set_formula_value(Location record, double value) { write_stored_number(record, value); }

inline uint16_t formula_code_length(Location record) {
    return read_word(formula_field::at(record, formula_field::kCodeLength));
}
// Counted from the record's start: empty code at the top of the region
// begins where the region ends.
inline uint8_t* formula_code(Location record) { return memory_at(record) + kFormulaHeaderBytes; }

inline Location formula_next(Location record) { return Location::at(record_links::next(record.position())); }
inline Location formula_prev(Location record) { return Location::at(record_links::prev(record.position())); }
inline void set_formula_next(Location record, Location next) {
    record_links::set_next(record.position(), next.position());
}
inline void set_formula_prev(Location record, Location prev) {
    record_links::set_prev(record.position(), prev.position());
}

// The own-column word with its marks, for the sort.
inline uint16_t formula_column_word(Location record) {
    return read_word(formula_field::at(record, formula_field::kOwnColumn));
}
inline void set_formula_column_word(Location record, uint16_t word) {
    write_word(formula_field::at(record, formula_field::kOwnColumn), word);
}
// The own cell, marks masked off; setting it clears the marks.
inline CellRef formula_own_cell(Location record) {
    return {static_cast<uint16_t>(formula_column_word(record) & ~kOwnColumnMarks),
            read_word(formula_field::at(record, formula_field::kOwnRow))};
}
inline void set_formula_own_cell(Location record, CellRef cell) {
    set_formula_column_word(record, cell.col);
    write_word(formula_field::at(record, formula_field::kOwnRow), cell.row);
}

// A Formula cell whose record holds the code, value 0 and its own address,
// appended to the formula list (reorder_needed is set). Returns the record.
// The code is at most kMaxFormulaCode bytes.
Location store_formula(CellRef cell, const uint8_t* code, uint16_t length);

}  // namespace clc
