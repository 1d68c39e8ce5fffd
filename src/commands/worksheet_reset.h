// Back to the worksheet of a freshly started program: Worksheet Erase,
// Retrieve and start-up.
#pragma once

namespace clc {

// The worksheet model, no current file, no macro, the range-input range
// forgotten, and the display (and a separate graphics display) cleared.
void reset_worksheet();

}  // namespace clc
