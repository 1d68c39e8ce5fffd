// The key codes a keyboard driver delivers. Printable characters 0x20..0x7E
// come as themselves; the key source translates the rest into the program's
// key codes and beeps at any code it has no translation for.
#pragma once
#include <cstdint>

namespace clc::DriverKey {

inline constexpr uint16_t Backspace = 0x08;
inline constexpr uint16_t Tab = 0x09;
inline constexpr uint16_t Enter = 0x0D;
inline constexpr uint16_t Esc = 0x1B;
inline constexpr uint16_t Up = 0x80;
inline constexpr uint16_t Down = 0x81;
inline constexpr uint16_t Left = 0x82;
inline constexpr uint16_t Right = 0x83;
inline constexpr uint16_t PgUp = 0x84;
inline constexpr uint16_t PgDn = 0x85;
inline constexpr uint16_t BigLeft = 0x86;    // Ctrl-Left
inline constexpr uint16_t BigRight = 0x87;   // Ctrl-Right
inline constexpr uint16_t Home = 0x88;
inline constexpr uint16_t End = 0x89;
inline constexpr uint16_t Break = 0x8A;
inline constexpr uint16_t BackTab = 0x8B;
inline constexpr uint16_t Ins = 0x8C;        // delivered, but means nothing to the program
inline constexpr uint16_t Del = 0x8D;
inline constexpr uint16_t Help = 0x8E;       // F1
inline constexpr uint16_t Edit = 0x8F;       // F2
inline constexpr uint16_t Name = 0x90;       // F3
inline constexpr uint16_t Abs = 0x91;        // F4
inline constexpr uint16_t Goto = 0x92;       // F5
inline constexpr uint16_t Window = 0x93;     // F6
inline constexpr uint16_t Query = 0x94;      // F7
inline constexpr uint16_t Table = 0x95;      // F8
inline constexpr uint16_t Calc = 0x96;       // F9
inline constexpr uint16_t Graph = 0x97;      // F10
inline constexpr uint16_t Step = 0x98;
inline constexpr uint16_t AltA = 0xA2;       // Alt-A..Alt-Z: 0xA2..0xBB, the MACRO keys
inline constexpr uint16_t AltZ = 0xBB;
inline constexpr uint16_t Unassigned = 0xFF; // a key with no meaning here: the program beeps

}  // namespace clc::DriverKey
