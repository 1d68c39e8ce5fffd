// READY mode with its command keys: "/", GOTO, CALC, GRAPH, TABLE, QUERY
// taken as commands when the entry line is empty.
#pragma once
#include "ui/ready_mode.h"

namespace clc {

// One READY entry or command: an empty line ended by a command key runs its
// command, by any other key moves the pointer.
EntryResult ready_entry_or_command();

}  // namespace clc
