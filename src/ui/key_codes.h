// The one-byte key codes every menu, prompt and editor reads. Named keys sit
// below the blank, characters are themselves, macro keys sit above 0x7F.
#pragma once
#include <cstdint>

namespace clc {

using KeyCode = uint8_t;

namespace Key {
inline constexpr KeyCode Up = 0x01;
inline constexpr KeyCode Down = 0x02;
inline constexpr KeyCode Left = 0x03;
inline constexpr KeyCode Right = 0x04;
inline constexpr KeyCode Name = 0x05;
inline constexpr KeyCode End = 0x06;
inline constexpr KeyCode Break = 0x07;
inline constexpr KeyCode Goto = 0x08;
inline constexpr KeyCode Abs = 0x09;
inline constexpr KeyCode Help = 0x0A;
inline constexpr KeyCode Enter = 0x0B;
inline constexpr KeyCode Esc = 0x0C;
inline constexpr KeyCode Backspace = 0x0D;
inline constexpr KeyCode Graph = 0x0E;
inline constexpr KeyCode Del = 0x0F;
inline constexpr KeyCode Home = 0x10;
inline constexpr KeyCode Calc = 0x11;
inline constexpr KeyCode Window = 0x12;
inline constexpr KeyCode BigRight = 0x13;
inline constexpr KeyCode BigLeft = 0x14;
inline constexpr KeyCode PgUp = 0x15;
inline constexpr KeyCode PgDn = 0x16;
inline constexpr KeyCode Edit = 0x17;
inline constexpr KeyCode Table = 0x18;
inline constexpr KeyCode Query = 0x19;
inline constexpr KeyCode FirstChar = 0x20;
inline constexpr KeyCode LastChar = 0x7E;
inline constexpr KeyCode MacroA = 0x80;
inline constexpr KeyCode MacroZ = 0x99;
inline constexpr KeyCode Step = 0x9B;
inline constexpr KeyCode None = 0xFF;  // no key waiting
}  // namespace Key

constexpr bool is_printable(KeyCode k) { return k >= Key::FirstChar && k <= Key::LastChar; }
constexpr bool is_macro_key(KeyCode k) { return k >= Key::MacroA && k <= Key::MacroZ; }

// A letter key as its capital, any other key as it is: menu items and /X
// commands are chosen by letter in either case.
constexpr KeyCode capital(KeyCode k) { return k >= 'a' && k <= 'z' ? static_cast<KeyCode>(k - 'a' + 'A') : k; }

// The keys that move the cell pointer in READY and POINT mode.
constexpr bool is_pointer_key(KeyCode k) {
    switch (k) {
    case Key::Left: case Key::Right: case Key::Up: case Key::Down:
    case Key::Home: case Key::End: case Key::PgUp: case Key::PgDn:
    case Key::BigRight: case Key::BigLeft: case Key::Window:
        return true;
    default:
        return false;
    }
}

// The keys READY takes as commands when the entry line is empty.
constexpr bool is_ready_command_key(KeyCode k) {
    switch (k) {
    case '/': case Key::Goto: case Key::Calc: case Key::Graph: case Key::Table: case Key::Query:
        return true;
    default:
        return false;
    }
}

}  // namespace clc
