// Cells named as they are typed ("B12"), what they hold, and the pointer.
#pragma once
#include <string>
#include <string_view>

#include "sheet/cell_store.h"
#include "ui/display_window.h"

namespace clc::test {

// "B12" -> column 1, row 11.
inline CellRef cell_at(std::string_view address) {
    int col = 0;
    size_t i = 0;
    while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z') col = col * 26 + (address[i++] - 'A' + 1);
    return {static_cast<uint16_t>(col - 1), static_cast<uint16_t>(std::stoi(std::string(address.substr(i))) - 1)};
}

// A label with its prefix; "" for any other cell.
inline std::string label_at(std::string_view address) {
    Cell c = get_cell(cell_at(address));
    return c.type == CellType::Label ? std::string(label_text(c.block)) : std::string();
}

inline CellRef pointer() { return {current_window().pointer_column, current_window().pointer_row}; }

inline void put_pointer(std::string_view address) {
    CellRef c = cell_at(address);
    current_window().pointer_column = c.col;
    current_window().pointer_row = c.row;
}

}  // namespace clc::test
