// Numbers leave the number stack for the worksheet here.
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

// The number on top of the number stack, as an Integer when it is exact in
// -32767..32767, else as a Number; it is popped. The format stays.
void store_number(CellRef cell);

}  // namespace clc
