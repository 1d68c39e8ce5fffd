// What the macro engine and its /X commands share: where the macro reads,
// the subroutine stack, the location record and the break request.
#pragma once
#include <array>
#include <cstdint>

#include "sheet/cell_ref.h"
#include "ui/key_codes.h"

namespace clc {

inline constexpr int kMaxMacroCalls = 16;
inline constexpr uint16_t kFirstMacroChar = 1;   // skips the label prefix

struct MacroPosition {
    CellRef cell;
    uint16_t offset = kFirstMacroChar;
};

struct MacroEngine {
    MacroPosition at;
    std::array<MacroPosition, kMaxMacroCalls> calls{};
    int call_depth = 0;
    CellRange location{0, 0, 0, 0};   // shared by the /X commands' location prompts
    bool break_requested = false;      // BREAK pressed while single step waited
    KeyCode repeated_key = Key::None;  // a key name with a count still to type
    int repeats_left = 0;
};

extern MacroEngine g_macro;

// The macro ends here (its last cell read, or /XQ).
void end_macro();
// Continues at the next row's cell, from its first character.
void continue_below();
// Continues at the cell, from its first character.
void continue_at(CellRef cell);

}  // namespace clc
