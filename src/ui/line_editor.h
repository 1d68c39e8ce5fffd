// The one line editor behind cell entries and every typed prompt. It edits
// the entry line buffer at the current output position, scrolling the line
// sideways, and in entry mode keeps the mode indicator on READY, VALUE,
// LABEL or EDIT as the text and the keys decide.
#pragma once
#include <optional>

#include "ui/key_codes.h"
#include "ui/pointing.h"

namespace clc {

// Line limits: the line holds at most limit - 1 characters.
inline constexpr int kEntryLimit = 241;        // READY entries
inline constexpr int kValuePromptLimit = 80;
inline constexpr int kRangeTextLimit = 60;     // typed range addresses
inline constexpr int kFileNameLimit = 64;
inline constexpr int kNumberPromptLimit = 10;

// Edits g_entry_line from the given cursor and length. Returns the final
// length, the text NUL-terminated, or nothing when ESC left an empty line.
// The key that ended it is g_keyboard.last_key. `entry_mode` is on for cell
// entries from READY; `command_keys` lets the READY command keys end an
// empty entry.
std::optional<int> edit_line(int cursor, int length, int limit, bool entry_mode, bool command_keys);

// Characters that make an entry a value: a number or a formula.
bool is_value_start(char c);
// Characters after which a pointer key starts pointing in a formula.
bool is_operator_char(char c);

// POINT mode from a formula, beginning with `first_key`, unanchored.
// Returns the key that ended it; unless that is ESC, the cell or range
// pointed at is in g_second_line as address text. Tests may put a stand-in.
struct EditorHooks {
    KeyCode (*point_reference)(KeyCode first_key) = point_in_formula;
};

extern EditorHooks g_editor_hooks;

}  // namespace clc
