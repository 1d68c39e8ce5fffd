// The list of names on the third line of the control panel, a page of
// screen width / 16 names at a time, and the prompt for a name that offers
// it: the range-name commands, the NAME key at range prompts, the named
// graphs.
#pragma once
#include <cstdint>

#include "sheet/name_list.h"
#include "ui/key_codes.h"

namespace clc {

// What the list gives back: a name, ESC, or the printable key that left it.
struct NameChoice {
    enum class Kind : uint8_t { Name, Esc, Key } kind = Kind::Esc;
    const char* name = nullptr;   // Kind::Name: up to 15 characters, valid until the next choice
    KeyCode key = 0;              // Kind::Key
};

// Shows the list (MENU mode) with the cursor left at the output position,
// and lets the arrow keys choose. The third line is cleared on the way out.
NameChoice choose_name(const NameList& list);

// The prompt at the start of the second line, then the list; a printable
// key starts typing a name instead (ESC there offers the list again). True
// with the name in g_entry_line; false after ESC in the list.
bool name_prompt(const NameList& list, const char* prompt);

}  // namespace clc
