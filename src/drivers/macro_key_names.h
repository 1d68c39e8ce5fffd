// The macro key names (upper case, without their braces) and the keyboard-
// driver key each one types. Macros read them through the key source's
// translation of driver keys; the key scripts of the scripted keyboard use
// the same names. "~" for ENTER is no name: it is a character of its own.
#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/driver_keys.h"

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

}  // namespace clc
