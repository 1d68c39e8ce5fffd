// The formula evaluator: one loop that fetches an opcode and calls its
// handler from a table of 98, on the number stack. It reads only the code
// it is given and the stack, whatever the code bytes say, since a damaged
// file can hold any code.
#pragma once
#include <cstdint>

#include "number/extreal.h"
#include "sheet/cell_ref.h"
#include "sheet/cell_slot.h"
#include "sheet/cell_store.h"
#include "sheet/worksheet_memory.h"

namespace clc {

// Filled in by the screen: shows the user the formula that cannot be run.
struct EvaluatorHooks {
    void (*point_at_cell)(CellRef cell) = nullptr;
};

extern EvaluatorHooks g_evaluator_hooks;

// Runs length bytes of code whose relative references count from origin,
// up to its END; the values are left on the number stack. An opcode above
// 97 is "Formula computation error"; code that does not end with END, or
// whose items run past that END, is "Illegal formula".
void run_code(const uint8_t* code, uint16_t length, CellRef origin);

// Runs a formula record's code at its own cell on an empty stack and keeps
// the single value left in the record's value field. Code that does not end
// with END is "Illegal formula" (the pointer is moved to the cell), any other
// number of values "Formula computation error"; both clear recalc_needed.
void evaluate_formula_cell(Location record);
// evaluate_formula_cell for each record of the formula list from first on,
// each next link read after its record's evaluation.
void evaluate_formulas(Location first);

// The value of a formula record's code run as if it stood at origin, with
// the same checks, leaving the stack as it found it; nothing is stored.
// Criterion formulas are evaluated this way for each record they test.
ExtReal formula_value_at(Location record, CellRef origin);

// Cell values as operands see them: 0 for blanks, labels and cells outside
// the table; a formula's value of its last evaluation. Inline: every cell
// operand and every cell of a range walk goes through it.
[[gnu::always_inline]] inline ExtReal slot_value(const CellSlot& slot) {
    // The cells formulas refer to most, tested first.
    const CellType type = slot.type();
    if (type == CellType::Formula || type == CellType::Number)
        return from_stored(read_stored(slot.block()));   // a record's value is its first field
    if (type == CellType::Integer) return from_int(slot.integer());
    return kZero;   // blanks, labels
}
ExtReal cell_real(CellRef cell);
// Pushes cell_real(cell).
void cell_value(CellRef cell);

}  // namespace clc
