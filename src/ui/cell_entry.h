// Finished cell entries: a number, a formula or a label, stored at the
// pointer's cell; and the editor's two conversions, EDIT (a cell's contents
// as text) and CALC (a formula line replaced by its value).
#pragma once
#include <optional>

#include "sheet/cell_ref.h"

namespace clc {

struct EntrySettings {
    char default_label_prefix = '\'';   // put before labels typed without one
};

extern EntrySettings g_entry_settings;

void reset_entry_settings();

// The four label prefixes: left, right, centred, repeating.
bool is_label_prefix(char c);

struct StoreResult {
    bool stored = true;
    int error_position = 0;   // where a formula failed to compile
};

// Stores the first `length` characters of g_entry_line at the pointer's
// cell. A formula that does not compile stores nothing.
StoreResult store_entry(int length);

// The cell's contents as editable text in g_entry_line (not terminated);
// returns the length, 0 for a blank, or nothing when the text is longer
// than an entry line holds (a formula whose text grew, a long label read
// from a file): cut, it would change the cell when entered again.
std::optional<int> cell_text(CellRef cell);

// Replaces the first `length` characters of g_entry_line by the value of
// the formula they hold; the new length, or nothing if it does not compile.
std::optional<int> value_of_line(int length);

}  // namespace clc
