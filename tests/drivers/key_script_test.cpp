/*
 * Turns key script texts into events with parse_key_script and compares them with tables of
 * expected codes, lock toggles or error messages. Scripts made of plain keys go through codes,
 * which reduces the events to their key codes; toggles, snapshots and refused texts are checked on
 * the parse result directly.
 */
#include "drivers/key_script.h"

#include <gtest/gtest.h>

#include "drivers/driver_keys.h"

namespace clc {
namespace {

// Serves scripts of key events alone: a toggle or a snapshot fails the check inside. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<uint16_t> codes(std::string_view text) {
    const KeyScript script = parse_key_script(text);
    EXPECT_EQ(script.error, "") << text;
    std::vector<uint16_t> out;
    for (const auto& e : script.events) {
        EXPECT_EQ(e.action, KeyAction::Key) << text;
        out.push_back(e.code);
    }
    return out;
}

TEST(KeyScript, NamesGiveKeyboardDriverCodes) {
    struct Case {
        const char* text;
        std::vector<uint16_t> codes;
    };
    // Alt letters count up from 0xA2, so Z is 0xA2 + 25 = 0xBB. A repeat count yields that many
    // separate events, a lone closing brace types itself, and line ends in the script type
    // nothing: Enter has to be written as a tilde.
    const Case cases[] = {
        {"{UP}{DOWN}{LEFT}{RIGHT}", {0x80, 0x81, 0x82, 0x83}},
        {"{PGUP}{PGDN}{HOME}{END}", {0x84, 0x85, 0x88, 0x89}},
        {"{ESC}{DEL}{BS}~", {0x1B, 0x8D, 0x08, 0x0D}},
        {"{HELP}{EDIT}{NAME}{ABS}{GOTO}", {0x8E, 0x8F, 0x90, 0x91, 0x92}},
        {"{WINDOW}{QUERY}{TABLE}{CALC}{GRAPH}", {0x93, 0x94, 0x95, 0x96, 0x97}},
        {"{BREAK}{STEP}{TAB}{BACKTAB}", {0x8A, 0x98, 0x09, 0x8B}},
        {"{ALT-A}{alt-z}{Alt-M}", {0xA2, 0xBB, 0xAE}},
        {"{TILDE}{LBRACE}}", {'~', '{', '}'}},
        {"{up}{Up}{uP}", {0x80, 0x80, 0x80}},
        {"{DOWN 3}{bs 2}", {0x81, 0x81, 0x81, 0x08, 0x08}},
        {"/fs~\nA1\r\n", {'/', 'f', 's', 0x0D, 'A', '1'}},
        {"a b", {'a', ' ', 'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes(c.text), c.codes) << c.text;
}

TEST(KeyScript, LockTogglesAndSnaps) {
    const KeyScript s = parse_key_script("{CAPSLOCK}{numlock}{ScrollLock 2}{SNAP}");
    ASSERT_EQ(s.error, "");
    const std::vector<KeyEvent> expected = {
        {KeyAction::Toggle, 0, KeyLock::Caps},   {KeyAction::Toggle, 0, KeyLock::Num},
        {KeyAction::Toggle, 0, KeyLock::Scroll}, {KeyAction::Toggle, 0, KeyLock::Scroll},
        {KeyAction::Snap, 0, KeyLock::Caps},
    };
    EXPECT_EQ(s.events, expected);
}

TEST(KeyScript, RefusedWithAClearMessage) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Positions count from 1 and point at the opening brace, so {UPP} after two letters is at 3.
    // Counts are tried just outside both ends of the range, 0 and 10000. Bytes are reported
    // unsigned: 0xC3 is 195, where a signed char would give -61.
    const Case cases[] = {
        {"ab{UPP}", "unknown key name {UPP} at position 3"},
        {"{?}", "unknown key name {?} at position 1"},
        {"{ALT-1}", "unknown key name {ALT-1} at position 1"},
        {"x{DOWN", "key name at position 2 has no closing brace"},
        {"{DOWN 0}", "bad repeat count in {DOWN 0} at position 1 (1 to 9999)"},
        {"{DOWN x}", "bad repeat count in {DOWN x} at position 1 (1 to 9999)"},
        {"{DOWN 10000}", "bad repeat count in {DOWN 10000} at position 1 (1 to 9999)"},
        {"a\tb", "character code 9 at position 2 cannot be typed; write a key name"},
        {"\xC3\xA9", "character code 195 at position 1 cannot be typed; write a key name"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_key_script(c.text).error, c.error) << c.text;
}

}  // namespace
}  // namespace clc
