// Keystroke macros: labels read as keys, cell by cell down a column, fed to
// the one key source while a macro runs, and the /X commands that a macro
// types in a menu.
#pragma once
#include "ui/key_codes.h"

namespace clc {

// Starts the macro named backslash and the letter ("A" to "Z", or "0").
// False, for the caller to beep, when there is no such name; a macro
// already running or paused makes it do nothing and report true.
bool start_macro(char letter);

// The next keystroke of the running macro, or Key::None when it ended or
// paused at "{?}" (the key source then reads the keyboard).
KeyCode next_macro_key();

// Reads the letter after "/X" from the macro and runs that command; the
// menu engine then closes every menu.
void run_x_command();

// A program just started: no position, an empty subroutine stack, the
// location record A1..A1; the walker is given the position to keep up to
// date while a macro is on. The macro state flag itself is the frame's.
void reset_macro_engine();

}  // namespace clc
