// Transitional: the typed-only stand-in that commands used before the range
// prompt existed. It goes once its last caller asks range_prompt instead.
#pragma once
#include "sheet/cell_ref.h"

namespace clc {

// Writes the prompt at the output position and reads a typed address or
// range name, relative to the pointer; false on ESC. The range comes back
// absolute with its corners sorted; a text that is not one reports
// "Illegal cell or range address".
bool typed_range_prompt(const char* prompt, CellRange& range);

}  // namespace clc
