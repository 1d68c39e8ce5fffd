// The macro key names (upper case, without their braces) and the keyboard-
// driver key each one types. Macros read them through the key source's
// translation of driver keys; the key scripts of the scripted keyboard use
// the same names. "~" for ENTER is no name: it is a character of its own.
// A name may carry a repeat count after a blank ("{DOWN 3}").
#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/driver_keys.h"
#include "platform/code_page_437.h"

namespace clc {

struct MacroKeyName {
    std::string_view name;
    uint16_t driver_key;
};

inline constexpr MacroKeyName kMacroKeyNames[] = {
    {"UP", DriverKey::Up},         {"DOWN", DriverKey::Down},     {"RIGHT", DriverKey::Right},
    {"LEFT", DriverKey::Left},     {"HOME", DriverKey::Home},     {"END", DriverKey::End},
    {"PGUP", DriverKey::PgUp},     {"PGDN", DriverKey::PgDn},     {"ESC", DriverKey::Esc},
    {"DEL", DriverKey::Del},       {"BS", DriverKey::Backspace},  {"EDIT", DriverKey::Edit},
    {"NAME", DriverKey::Name},     {"ABS", DriverKey::Abs},       {"GOTO", DriverKey::Goto},
    {"WINDOW", DriverKey::Window}, {"QUERY", DriverKey::Query},   {"TABLE", DriverKey::Table},
    {"CALC", DriverKey::Calc},     {"GRAPH", DriverKey::Graph},
};

inline constexpr int kMaxRepeat = 9999;

// The entry whose name is `name` in any case, or nullptr.
constexpr const MacroKeyName* find_macro_key_name(std::string_view name) {
    for (const MacroKeyName& n : kMacroKeyNames) {
        if (n.name.size() != name.size()) continue;
        size_t i = 0;
        while (i < name.size() && upper_case(name[i]) == n.name[i]) ++i;
        if (i == name.size()) return &n;
    }
    return nullptr;
}

// The count written after a name's blank, in decimal digits: 1 to
// kMaxRepeat, or 0 for anything else.
constexpr int repeat_count(std::string_view text) {
    if (text.empty() || text.size() > 4) return 0;
    int count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        count = count * 10 + (c - '0');
    }
    return count;
}

}  // namespace clc
