/*
 * Compares two cells by first sorting each into a class and then, only when the classes agree, by
 * content.
 */
#include "data/entry_order.h"

#include <string_view>

#include "formula/evaluator.h"
#include "number/extreal.h"
#include "sheet/cell_store.h"

namespace clc {
namespace {

// The enumerators' order is the sort order, because compare_entries compares them with <.
enum class EntryClass { Blank, Label, Value };

// Integers, numbers and formulas share the default case, so a formula is ranked by its value.
EntryClass entry_class(const CellSlot& slot) {
    switch (slot.type()) {
    case CellType::Blank: return EntryClass::Blank;
    case CellType::Label: return EntryClass::Label;
    default: return EntryClass::Value;
    }
}

CellSlot slot_at(CellRef cell) {
    CellSlot slot;
    get_slot(cell, slot);
    return slot;
}

// Every label text must hold at least its prefix character, which substr(1) drops.
std::string_view label_body(const CellSlot& slot) { return label_text(slot.block()).substr(1); }

}  // namespace

int compare_entries(CellRef a, CellRef b) {
    const CellSlot x = slot_at(a);
    const CellSlot y = slot_at(b);
    const EntryClass kind = entry_class(x);
    if (kind != entry_class(y)) return kind < entry_class(y) ? -1 : 1;
    switch (kind) {
    case EntryClass::Blank: return 0;
    case EntryClass::Label: {
        // string_view compares as unsigned bytes.
        const int c = label_body(x).compare(label_body(y));
        // Reduces a result of any size to -1, 0 or +1.
        return (c > 0) - (c < 0);
    }
    case EntryClass::Value: return compare(slot_value(x), slot_value(y));
    }
    return 0;
}

}  // namespace clc
