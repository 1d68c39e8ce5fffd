// The key source. read_key waits at the keyboard driver and keeps the
// indicators current; next_key is what every menu, prompt and editor reads:
// the running macro's keys first, then the keyboard, with HELP, BREAK and
// the macro keys handled on the way.
#pragma once
#include <cstdint>

#include "ui/key_codes.h"

namespace clc {

struct KeyboardState {
    bool break_pending = false;   // BREAK seen; every read answers ESC until READY or ERROR
    KeyCode last_key = 0;         // the key that ended the last line-editor call
};

extern KeyboardState g_keyboard;

void reset_keyboard();

// Keyboard-driver code to key code; Key::None for a code the program refuses.
KeyCode translate_driver_code(uint16_t code);

KeyCode read_key();      // waits; STEP is taken here and never returned
KeyCode key_waiting();   // the next key without removing it, or Key::None
void flush_keys();
KeyCode next_key();

// Removes a Ctrl-Break waiting at the keyboard; true if there was one.
bool take_break_key();
// The macro engine's check before each keystroke: a waiting Ctrl-Break
// reports "Ctrl-Break".
void check_break_key();

// Filled in by the macro engine, the help screens and pointing; an empty
// hook means that part is not there.
struct KeySourceHooks {
    KeyCode (*next_macro_key)() = nullptr;     // Key::None: the macro ended or paused
    bool (*start_macro)(char letter) = nullptr;  // false: no macro of that name
    void (*show_help)() = nullptr;             // the screens of the current help context
    void (*highlight_pointed_range)() = nullptr;  // set only while a range is pointed at
};

extern KeySourceHooks g_key_hooks;

}  // namespace clc
