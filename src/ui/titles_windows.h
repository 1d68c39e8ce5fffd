// The Titles and Window commands and the WINDOW key: they only change
// window fields; commands that cannot apply beep and change nothing.
#pragma once

namespace clc {

void titles_both();
void titles_horizontal();
void titles_vertical();
void titles_clear();

void window_horizontal();
void window_vertical();
void window_sync();
void window_unsync();
void window_clear();

// Swaps current and other window (beeps when not split).
void window_key();

}  // namespace clc
