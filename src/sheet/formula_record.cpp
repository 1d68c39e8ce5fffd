#include "sheet/formula_record.h"

#include <cstring>

#include "frame/error.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"

namespace clc {
namespace {

constexpr uint32_t kValue = 0;
constexpr uint32_t kCodeLength = 8;
constexpr uint32_t kNextOffset = 10;
constexpr uint32_t kNextParagraph = 11;
constexpr uint32_t kPrevOffset = 13;
constexpr uint32_t kPrevParagraph = 14;
constexpr uint32_t kOwnColumn = 16;
constexpr uint32_t kOwnRow = 18;

uint32_t field(Location record, uint32_t offset) { return record.position() + offset; }

Location read_link(Location record, uint32_t offset_field, uint32_t paragraph_field) {
    const uint8_t offset = *memory_at(field(record, offset_field)) & 0x0F;
    return {read_word(field(record, paragraph_field)), offset};
}

void write_link(Location record, uint32_t offset_field, uint32_t paragraph_field, Location link) {
    *memory_at(field(record, offset_field)) = link.offset;
    write_word(field(record, paragraph_field), link.paragraph);
}

}  // namespace

double formula_value(Location record) { return read_stored_number(Location::at(field(record, kValue))); }
void set_formula_value(Location record, double value) {
    write_stored_number(Location::at(field(record, kValue)), value);
}

uint16_t formula_code_length(Location record) { return read_word(field(record, kCodeLength)); }
uint8_t* formula_code(Location record) { return memory_at(field(record, kFormulaHeaderBytes)); }

Location formula_next(Location record) { return read_link(record, kNextOffset, kNextParagraph); }
Location formula_prev(Location record) { return read_link(record, kPrevOffset, kPrevParagraph); }
void set_formula_next(Location record, Location next) { write_link(record, kNextOffset, kNextParagraph, next); }
void set_formula_prev(Location record, Location prev) { write_link(record, kPrevOffset, kPrevParagraph, prev); }

uint16_t formula_column_word(Location record) { return read_word(field(record, kOwnColumn)); }
void set_formula_column_word(Location record, uint16_t word) { write_word(field(record, kOwnColumn), word); }

CellRef formula_own_cell(Location record) {
    return {static_cast<uint16_t>(formula_column_word(record) & ~kOwnColumnMarks), read_word(field(record, kOwnRow))};
}

void set_formula_own_cell(Location record, CellRef cell) {
    set_formula_column_word(record, cell.col);
    write_word(field(record, kOwnRow), cell.row);
}

Location store_formula(CellRef cell, const uint8_t* code, uint16_t length) {
    if (length > kMaxFormulaCode) report_error(Err::FormulaTooLong);
    Location record = new_cell(cell, CellType::Formula, static_cast<uint16_t>(kFormulaHeaderBytes + length)).block();
    set_formula_value(record, 0);
    write_word(field(record, kCodeLength), length);
    set_formula_own_cell(record, cell);
    std::memcpy(formula_code(record), code, length);
    append_formula(record);
    g_formula_list.reorder_needed = true;
    return record;
}

}  // namespace clc
