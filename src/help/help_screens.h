// The HELP key's screens: the screen of the current help context, read from
// CLC.HLP, with its topics to follow, a history to go back through, and ESC
// back to exactly where HELP was pressed.
#pragma once
#include <cstdint>

namespace clc {

// Returns on ESC with the mode as it was and screen rows 3 to the last
// cleared; the caller redraws the worksheet. Beeps and returns at once when
// the context has no help or there is no usable help file; a file that
// cannot be read reports "Cannot read help file".
void show_help(uint16_t help_context);

}  // namespace clc
