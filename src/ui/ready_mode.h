// READY mode: one entry or command from the entry line. An empty line ended
// by a pointer key moves the pointer; a READY command key on an empty line
// runs its command; anything typed is stored at the pointer's cell.
#pragma once
#include "ui/key_codes.h"

namespace clc {

struct EntryResult {
    bool cancelled = false;   // ESC on an empty line
    KeyCode key = 0;          // the key that ended the entry
    bool stored = false;      // false: the entry line was empty
};

EntryResult ready_entry(bool commands_allowed);

// The commands behind the READY command keys that live in other
// subsystems, filled in when those are bound; an empty one beeps.
struct ReadyHooks {
    void (*open_main_menu)() = nullptr;   // "/"
    void (*view_graph)() = nullptr;       // GRAPH
    void (*repeat_table)() = nullptr;     // TABLE
    void (*repeat_query)() = nullptr;     // QUERY
};

extern ReadyHooks g_ready_hooks;

}  // namespace clc
