// Messages on the bottom line until Enter or Esc: a failure in ERROR mode,
// a prompt's refusal in its own mode (other keys beep).
#pragma once
#include <string_view>

#include "frame/error.h"

namespace clc {

// What report_error shows before it abandons the operation (bound into
// g_error_display). Without a bound screen and keyboard nothing is shown.
void show_report(Err number);

// Shows the message and returns to the caller with the macro state as it
// was.
void warn(Err number);

// A prompt's refusal, in the prompt's own mode: the message at the start of
// the bottom line and a beep, until Enter or Esc (other keys beep).
void refuse_input(std::string_view message);

// Writes the message waiting for Enter or Esc again, if there is one: the
// help screens cover the bottom line.
void redraw_error_message();

}  // namespace clc
