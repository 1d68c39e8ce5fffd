/*
 * Writes one cell's current value into another, choosing by the source's type how the target is
 * rebuilt, and gives it the source's format last.
 */
#include "data/value_copy.h"

#include <string>

#include "sheet/cell_store.h"

namespace clc {

void copy_as_value(CellRef from, CellRef to) {
    const Cell source = get_cell(from);
    switch (source.type) {
    case CellType::Blank:
        erase_cell(to);
        ensure_cell(to);
        break;
    case CellType::Label: {
        // An own copy of the text, so store_label does not read from the block while changing the
        // sheet.
        const std::string text(label_text(source.block));
        store_label(to, text);
        break;
    }
    case CellType::Integer:
        new_cell(to, CellType::Integer, 0);
        put_slot(to, {static_cast<uint8_t>(CellType::Integer), source.format, static_cast<uint16_t>(source.integer)});
        break;
    case CellType::Number:
    case CellType::Formula: {
        // A formula record begins with its value, a Number block is one.
        const uint64_t value = read_stored(source.block);
        // The value was read before new_cell, which may replace what the target held.
        write_stored(new_cell(to, CellType::Number, sizeof value).block(), value);
        break;
    }
    }
    set_cell_format(to, source.format);
}

}  // namespace clc
