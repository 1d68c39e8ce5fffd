/*
 * Moves the top of the number stack into a cell, either as a 16-bit integer inside the slot or as
 * stored bytes in the cell's block.
 */
#include "number/cell_number.h"

#include <cstring>

#include "number/number_stack.h"
#include "sheet/cell_store.h"

namespace clc {

void store_number(CellRef cell) {
    if (std::optional<int16_t> n = exact_int()) {
        CellSlot slot = new_cell(cell, CellType::Integer, 0);
        // Two's complement, so -1 is kept as 0xFFFF.
        slot.content = static_cast<uint16_t>(*n);
        put_slot(cell, slot);
        return;
    }
    uint8_t bytes[kNumberBlockBytes];
    pop_stored(bytes);
    CellSlot slot = new_cell(cell, CellType::Number, kNumberBlockBytes);
    std::memcpy(memory_at(slot.block()), bytes, kNumberBlockBytes);
}

}  // namespace clc
