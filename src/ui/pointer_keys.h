// The pointer-movement keys on the current window, in READY and POINT mode.
// In READY the pointer stays out of frozen titles; in POINT it may enter them.
#pragma once
#include "ui/display_window.h"
#include "ui/key_codes.h"

namespace clc {

// The first cell right of and below the titles (0, 0 in POINT mode or
// without titles).
int home_column(const DisplayWindow& w);
int home_row(const DisplayWindow& w);

// Applies a movement key to the current window; false if the key is not one.
bool move_pointer(KeyCode key);

}  // namespace clc
