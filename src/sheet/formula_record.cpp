/*
 * Builds a formula's record in the fresh block new_cell gives, whose links append_formula fills
 * in.
 */
#include "sheet/formula_record.h"

#include <cstring>

#include "frame/error.h"
#include "sheet/formula_list.h"

namespace clc {
Location store_formula(CellRef cell, const uint8_t* code, uint16_t length) {
    // Checked before new_cell releases the cell's old content, so a formula that is too long
    // leaves the cell unchanged.
    if (length > kMaxFormulaCode) report_error(Err::FormulaTooLong);
    Location record = new_cell(cell, CellType::Formula, static_cast<uint16_t>(kFormulaHeaderBytes + length)).block();
    set_formula_value(record, 0);
    write_word(formula_field::at(record, formula_field::kCodeLength), length);
    set_formula_own_cell(record, cell);
    std::memcpy(formula_code(record), code, length);
    append_formula(record);
    g_formula_list.reorder_needed = true;
    return record;
}

}  // namespace clc
