// ERROR mode: the message of a failure on the bottom line until Enter or Esc
// (other keys beep).
#pragma once
#include "frame/error.h"

namespace clc {

// What report_error shows before it abandons the operation (bound into
// g_error_display). Without a bound screen and keyboard nothing is shown.
void show_report(Err number);

// Shows the message and returns to the caller with the macro state as it
// was.
void warn(Err number);

// Writes the message waiting for Enter or Esc again, if there is one: the
// help screens cover the bottom line.
void redraw_error_message();

}  // namespace clc
