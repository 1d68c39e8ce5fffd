// READY mode: one entry from the entry line. Anything typed is stored at the
// pointer's cell; an empty line returns its key to the caller (the main loop
// runs the READY command keys and moves the pointer).
#pragma once
#include "ui/key_codes.h"

namespace clc {

struct EntryResult {
    bool cancelled = false;   // ESC on an empty line
    KeyCode key = 0;          // the key that ended the entry
    bool stored = false;      // false: the entry line was empty
};

// commands_allowed: the command keys end an empty line, and the pointer
// moves by the key that ended a stored entry.
EntryResult ready_entry(bool commands_allowed);

}  // namespace clc
