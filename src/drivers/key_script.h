// Key scripts for the scripted keyboard: the macro key names ("{UP}",
// "{CALC}", "~" for ENTER ...) and names for keys a macro cannot type
// ("{HELP}", "{BREAK}", "{STEP}", "{TAB}", "{BACKTAB}", "{ALT-A}".."{ALT-Z}",
// "{TILDE}", "{LBRACE}"), the lock toggles "{CAPSLOCK}", "{NUMLOCK}",
// "{SCROLLLOCK}", and "{SNAP}", which prints the screen. Case is ignored; a
// name may carry a repeat count ("{DOWN 3}"); line breaks are ignored.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/keyboard_state.h"

namespace clc {

enum class KeyAction : uint8_t { Key, Toggle, Snap };

struct KeyEvent {
    KeyAction action = KeyAction::Key;
    uint16_t code = 0;            // Key: the keyboard-driver code
    KeyLock lock = KeyLock::Caps; // Toggle
    bool operator==(const KeyEvent&) const = default;
};

struct KeyScript {
    std::vector<KeyEvent> events;
    std::string error;            // empty when the whole text was understood
};

KeyScript parse_key_script(std::string_view text);

}  // namespace clc
