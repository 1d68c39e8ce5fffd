// Reading worksheet files: Retrieve takes everything into an erased
// worksheet from A1; Combine merges only the cells (and looks up range
// names) at a target cell. Cell positions in the file count from its used
// range's first cell; absolute references and range names move with them.
#pragma once
#include <cstdint>
#include <string_view>

#include "files/record_io.h"
#include "sheet/cell_ref.h"

namespace clc {

enum class CombineOperation : uint8_t { Copy, Add, Subtract };

// The caller has erased the worksheet and opened the file. A failure leaves
// the cells read so far, with global protection off.
void read_worksheet_retrieve();
void read_worksheet_retrieve(RecordInput& input);

// An empty range_name combines the entire file. A file whose used range does
// not fit at the target is "Worksheet full" before any cell is placed; cells
// of a named range that fall off the sheet are dropped with the warning
// "Part of combine file lost". Global protection is as before, whatever
// ends the read.
void read_worksheet_combine(CellRef target, std::string_view range_name, CombineOperation operation);
void read_worksheet_combine(RecordInput& input, CellRef target, std::string_view range_name,
                            CombineOperation operation);

}  // namespace clc
