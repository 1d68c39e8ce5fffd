// Cell addresses and ranges, the same 4- and 8-byte forms in memory and files.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace clc {

inline constexpr int kColumns = 256;   // A .. IV
inline constexpr int kRows = 2048;     // 1 .. 2048
inline constexpr uint16_t kUnsetColumn = 0xFFFF;  // range not set, or reference destroyed

// Column first, then row; both counted from 0.
struct CellRef {
    uint16_t col = 0;
    uint16_t row = 0;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

struct CellRange {
    uint16_t first_col = kUnsetColumn;
    uint16_t first_row = 0;
    uint16_t last_col = kUnsetColumn;
    uint16_t last_row = 0;
    bool is_set() const { return first_col != kUnsetColumn && last_col != kUnsetColumn; }
    CellRef first() const { return {first_col, first_row}; }
    CellRef last() const { return {last_col, last_row}; }
    bool contains(CellRef c) const {
        return is_set() && c.col >= first_col && c.col <= last_col && c.row >= first_row && c.row <= last_row;
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// The cells a set range covers on the worksheet, corners in order: a range
// read from a damaged file may be reversed or run off the worksheet. Not
// set when it lies wholly off it.
inline CellRange on_worksheet(CellRange r) {
    if (!r.is_set()) return r;
    if (r.first_col > r.last_col) std::swap(r.first_col, r.last_col);
    if (r.first_row > r.last_row) std::swap(r.first_row, r.last_row);
    if (r.first_col >= kColumns || r.first_row >= kRows) return {};
    if (r.last_col >= kColumns) r.last_col = kColumns - 1;
    if (r.last_row >= kRows) r.last_row = kRows - 1;
    return r;
}

// Column letters as shown: A .. Z, AA .. IV.
inline std::string column_name(uint16_t col) {
    std::string name;
    if (col >= 26) name += static_cast<char>('A' + col / 26 - 1);
    name += static_cast<char>('A' + col % 26);
    return name;
}

// A1-style address of a cell.
inline std::string cell_name(CellRef cell) { return column_name(cell.col) + std::to_string(cell.row + 1); }

}  // namespace clc
