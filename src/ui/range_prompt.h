// The range prompt every command uses to ask for a cell or a range: the
// prompt text, then POINT mode, a typed address or range name, or a name
// chosen from the list of range names.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

// How POINT mode begins. With a remembered range that is none, every mode
// behaves like Cell.
enum class StartMode : uint8_t {
    Cell,            // unanchored at the pointer; "." can still anchor
    Range,           // anchored at the pointer
    PreviousRange,   // the remembered range shown, the pointer on its second corner
};

// Writes the prompt at the output position and asks. True with the range in
// `remembered` (absolute, first corner top-left); false after ESC, the
// record as it was. A typed text that is not an address or a name reports
// "Illegal cell or range address".
bool range_prompt(const char* prompt, CellRange& remembered, StartMode mode);

// The pointer's cell as a range: the remembered record of commands that
// always start at the pointer.
CellRange pointer_range();

}  // namespace clc
