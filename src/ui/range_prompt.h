// The range prompt every command uses to ask for a cell or a range: the
// prompt text, then POINT mode, a typed address or range name, or a name
// chosen from the list of range names.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"
#include "ui/key_codes.h"

namespace clc {

// How POINT mode begins. With a remembered range that is none, every mode
// behaves like Cell.
enum class StartMode : uint8_t {
    Cell,            // unanchored at the pointer; "." can still anchor
    Range,           // anchored at the pointer
    PreviousRange,   // the remembered range shown, the pointer on its second corner
};

// Writes the prompt at the output position and asks. True with the range in
// `remembered` (absolute, first corner top-left); false after ESC, the
// record as it was. A typed text that is not an address or a name reports
// "Illegal cell or range address".
bool range_prompt(const char* prompt, CellRange& remembered, StartMode mode);

// The pointer's cell as a range: the remembered record of commands that
// always start at the pointer.
CellRange pointer_range();

// What the name list gives back: a name, ESC, or the key that left it.
struct NameChoice {
    enum class Kind : uint8_t { Name, Esc, Key } kind = Kind::Esc;
    const char* name = nullptr;   // Kind::Name
    KeyCode key = 0;              // Kind::Key
};

// Filled in by the range names: the NAME key at a range prompt shows the
// list. Empty: NAME beeps.
struct RangePromptHooks {
    NameChoice (*choose_name)() = nullptr;
};

extern RangePromptHooks g_range_prompt_hooks;

}  // namespace clc
