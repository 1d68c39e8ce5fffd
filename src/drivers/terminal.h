// The terminal that the terminal text display and keyboard share. Whatever
// way the program ends (return, exit, a terminating or fatal signal, an
// uncaught exception), the terminal is handed back as it was found.
#pragma once

namespace clc {

// Takes over the terminal; false when standard input or output is not a
// terminal or its type is unusable. Starting again while started does nothing.
bool terminal_start();
void terminal_stop();
bool terminal_active();

// Whether the terminal's character set (the locale's) is UTF-8; known once
// started.
bool terminal_speaks_utf8();

// Terminal size at present, in character cells.
int terminal_columns();
int terminal_rows();

// Shows g_screen; `repaint_all` redraws every cell (after a resize, Ctrl-L).
void terminal_render(bool repaint_all);

}  // namespace clc
