/*
 * Turns the text of a key script into a flat list of key, toggle and snap events. parse_key_script
 * walks the text once, takes plain characters as they are and looks up each braced name through
 * find_name, writing the event as often as its repeat count says. It stops at the first mistake
 * and describes it in error; the events gathered before it stay in the list, so callers must check
 * error first.
 */
#include "drivers/key_script.h"

#include <cctype>

#include "drivers/driver_keys.h"
#include "drivers/macro_key_names.h"

namespace clc {
namespace {

struct KeyName {
    std::string_view name;   // upper case, without braces
    KeyEvent event;
};

// Both helpers fill the field their action does not use with a fixed value, so that equal events
// compare equal.
constexpr KeyEvent key(uint16_t code) { return {KeyAction::Key, code, KeyLock::Caps}; }
constexpr KeyEvent toggle(KeyLock lock) { return {KeyAction::Toggle, 0, lock}; }

// Keys a script can type that a macro cannot, besides the macro key names.
const KeyName kScriptOnlyNames[] = {
    {"HELP", key(DriverKey::Help)},
    {"BREAK", key(DriverKey::Break)},
    {"STEP", key(DriverKey::Step)},
    {"TAB", key(DriverKey::Tab)},
    {"BACKTAB", key(DriverKey::BackTab)},
    {"TILDE", key('~')},
    {"LBRACE", key('{')},
    {"CAPSLOCK", toggle(KeyLock::Caps)},
    {"NUMLOCK", toggle(KeyLock::Num)},
    {"SCROLLLOCK", toggle(KeyLock::Scroll)},
    {"SNAP", {KeyAction::Snap, 0, KeyLock::Caps}},
};

constexpr std::string_view kAltPrefix = "ALT-";

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool find_name(const std::string& name, KeyEvent& event) {
    // The length check allows exactly one letter after the prefix: "ALT-C" gives AltA + 2, while
    // "ALT-" and "ALT-CC" fall through to the tables and are not found. The name must already be
    // in upper case.
    if (name.size() == kAltPrefix.size() + 1 && name.starts_with(kAltPrefix) && std::isupper(static_cast<unsigned char>(name.back()))) {
        event = key(static_cast<uint16_t>(DriverKey::AltA + (name.back() - 'A')));
        return true;
    }
    if (const MacroKeyName* n = find_macro_key_name(name)) {
        event = key(n->driver_key);
        return true;
    }
    for (const KeyName& n : kScriptOnlyNames)
        if (n.name == name) {
            event = n.event;
            return true;
        }
    return false;
}

// Positions in messages count from 1, while the parser's index counts from 0.
std::string at(size_t index) { return " at position " + std::to_string(index + 1); }

}  // namespace

KeyScript parse_key_script(std::string_view text) {
    KeyScript script;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '\n' || ch == '\r') continue;
        if (ch == '~') {
            script.events.push_back(key(DriverKey::Enter));
            continue;
        }
        // Only the opening brace is special here; a closing brace outside a name is typed as
        // itself.
        if (ch != '{') {
            if (ch < 0x20 || ch > 0x7E) {
                script.error = "character code " + std::to_string(ch) + at(i) + " cannot be typed; write a key name";
                return script;
            }
            script.events.push_back(key(ch));
            continue;
        }
        const size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            script.error = "key name" + at(i) + " has no closing brace";
            return script;
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const std::string_view written = text.substr(i, close - i + 1);
        const size_t blank = inside.find(' ');
        int count = 1;
        // For "{DOWN 3}" the blank is at 4, the name is "DOWN" and the count 3. Without a blank
        // the count stays 1 and the substr below takes the whole name, as npos means up to the
        // end.
        if (blank != std::string_view::npos) {
            count = repeat_count(inside.substr(blank + 1));
            if (count == 0) {
                script.error = "bad repeat count in " + std::string(written) + at(i) + " (1 to " + std::to_string(kMaxRepeat) + ")";
                return script;
            }
        }
        KeyEvent event;
        if (!find_name(upper(inside.substr(0, blank)), event)) {
            script.error = "unknown key name " + std::string(written) + at(i);
            return script;
        }
        script.events.insert(script.events.end(), count, event);
        // Leaves the index on the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return script;
}

}  // namespace clc
