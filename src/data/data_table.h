// /Data Table 1 and 2: what-if tables. Each row (Table 1) or each cell
// (Table 2) substitutes its input values into the input cells, recalculates
// the whole worksheet and writes the formulas' results as numbers.
//
//   Table 1            c1      c1+1 .. c2            Table 2   c1       c1+1 .. c2
//           r1         -       formulas                r1      formula  input 2 values
//           r1+1..r2   input   results                 r1+1..  input 1  results
#pragma once
#include "sheet/worksheet_settings.h"

namespace clc {

inline constexpr uint8_t kNoTable = 0;
inline constexpr uint8_t kTable1 = 1;
inline constexpr uint8_t kTable2 = 2;

// Whether the settings name a table that can run: a kind, its ranges set.
bool table_defined(const DataTableSettings& table);

// Runs the table; false, with nothing changed, when it is one column or
// one row wide. The input cells get back what they held before, also when
// an error stops the table part-way.
bool run_data_table(const DataTableSettings& table);

}  // namespace clc
