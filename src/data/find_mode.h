// FIND mode of /Data Query: the matching records of the input range lit one
// at a time, the pointer on the current column of the record. DOWN and UP go
// to the next matching record, HOME and END to the first and last record
// rows, LEFT and RIGHT move within the record; ENTER or ESC puts the pointer
// and the window back.
#pragma once
#include "sheet/worksheet_settings.h"

namespace clc {

// Beeps when the input or criterion range is not set, or no record matches.
void find_records(QuerySettings& query);

}  // namespace clc
