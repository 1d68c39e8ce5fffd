// The content block of a Formula cell, all words little-endian:
//
//   0   8 bytes  value of the last evaluation (stored number; 0 when entered)
//   8   16-bit   code length n
//   10  8-bit    next record in the formula list: offset
//   11  16-bit   next record: paragraph (0 = none)
//   13  8-bit    previous record: offset
//   14  16-bit   previous record: paragraph (0 = none)
//   16  16-bit   own column; bits 14-15 are the recalculation sort's marks
//   18  16-bit   own row
//   20  n bytes  formula code, ending with END
//
// The own address is the origin of the code's relative references, so it is
// rewritten whenever the cell moves. Records never move in memory.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"
#include "sheet/worksheet_memory.h"

namespace clc {

inline constexpr uint16_t kFormulaHeaderBytes = 20;
inline constexpr uint16_t kMaxFormulaCode = 2048;
inline constexpr uint16_t kMaxFormulaBlock = kFormulaHeaderBytes + kMaxFormulaCode;
inline constexpr uint16_t kOwnColumnMarks = 0xC000;  // Visited bit 14, Done bit 15

// The value, at offset 0, so read_stored at the record gives its bit pattern.
double formula_value(Location record);
void set_formula_value(Location record, double value);

uint16_t formula_code_length(Location record);
uint8_t* formula_code(Location record);

Location formula_next(Location record);
Location formula_prev(Location record);
void set_formula_next(Location record, Location next);
void set_formula_prev(Location record, Location prev);

// The own-column word with its marks, for the sort.
uint16_t formula_column_word(Location record);
void set_formula_column_word(Location record, uint16_t word);
// The own cell, marks masked off; setting it clears the marks.
CellRef formula_own_cell(Location record);
void set_formula_own_cell(Location record, CellRef cell);

// A Formula cell whose record holds the code, value 0 and its own address,
// appended to the formula list (reorder_needed is set). Returns the record.
// The code is at most kMaxFormulaCode bytes.
Location store_formula(CellRef cell, const uint8_t* code, uint16_t length);

}  // namespace clc
