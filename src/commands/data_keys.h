// The READY keys that repeat a data command with its stored settings.
#pragma once

namespace clc {

// TABLE: the last /Data Table; a beep when none is set up.
void repeat_table();
// QUERY: the last /Data Query Find, Extract, Unique or Delete; a beep
// before any query.
void repeat_query();

}  // namespace clc
