/*
 * Walks the whole cell table row by row and writes a text line for each cell that has content or a
 * format of its own. Stored reals and formula code go out in hex, which shows their exact bits
 * where decimal output could round.
 */
#include "sheet/cell_dump.h"

#include <array>
#include <cstdio>

#include "sheet/cell_store.h"
#include "sheet/formula_record.h"

namespace clc {
namespace {

// Indexed by the value of CellType, so the order must follow that enum.
constexpr std::array<const char*, 5> kTypeNames = {"blank", "label", "integer", "number", "formula"};

void write_hex(std::ostream& out, uint64_t value, int digits) {
    // Room for the 16 hex digits of a full 64-bit value and the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    out << text;
}

}  // namespace

void write_cell_dump(std::ostream& out) {
    const CellRange table{0, 0, static_cast<uint16_t>(table_columns() - 1), static_cast<uint16_t>(table_rows() - 1)};
    for_each_cell(table, CellOrder::Rowwise, [&out](CellRef ref, const Cell& cell) {
        // A blank cell with its own format is still listed.
        if (cell.type == CellType::Blank && cell.format == kDefaultFormat) return;
        const auto type = static_cast<size_t>(cell.type);
        out << cell_name(ref) << ' ' << (type < kTypeNames.size() ? kTypeNames[type] : "unknown") << ' ';
        write_hex(out, cell.format, 2);
        switch (cell.type) {
            case CellType::Label: out << ' ' << label_text(cell.block); break;
            case CellType::Integer: out << ' ' << cell.integer; break;
            case CellType::Number: out << ' '; write_hex(out, read_stored(cell.block), 16); break;
            case CellType::Formula: {
                out << ' ';
                write_hex(out, read_stored(cell.block), 16);  // the record's value
                out << ' ';
                const uint8_t* code = formula_code(cell.block);
                // Two digits for each code byte, with no space between them.
                for (uint16_t i = 0, n = formula_code_length(cell.block); i < n; ++i) write_hex(out, code[i], 2);
                break;
            }
            default: break;
        }
        out << '\n';
    });
}

}  // namespace clc
