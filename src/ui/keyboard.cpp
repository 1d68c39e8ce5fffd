#include "ui/keyboard.h"

#include <algorithm>
#include <array>

#include "drivers/driver_keys.h"
#include "drivers/drivers.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "ui/error_display.h"
#include "ui/indicators.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {

KeyboardState g_keyboard;
KeySourceHooks g_key_hooks;

namespace {

// Driver codes outside the printable range that the program accepts.
struct Translation {
    uint16_t driver_code;
    KeyCode key;
};

constexpr std::array<Translation, 28> kTranslations = {{
    {DriverKey::Backspace, Key::Backspace}, {DriverKey::Tab, Key::BigRight},
    {DriverKey::Enter, Key::Enter},         {DriverKey::Esc, Key::Esc},
    {DriverKey::Up, Key::Up},               {DriverKey::Down, Key::Down},
    {DriverKey::Left, Key::Left},           {DriverKey::Right, Key::Right},
    {DriverKey::PgUp, Key::PgUp},           {DriverKey::PgDn, Key::PgDn},
    {DriverKey::BigLeft, Key::BigLeft},     {DriverKey::BigRight, Key::BigRight},
    {DriverKey::Home, Key::Home},           {DriverKey::End, Key::End},
    {DriverKey::Break, Key::Break},         {DriverKey::BackTab, Key::BigLeft},
    {DriverKey::Del, Key::Del},             {DriverKey::Help, Key::Help},
    {DriverKey::Edit, Key::Edit},           {DriverKey::Name, Key::Name},
    {DriverKey::Abs, Key::Abs},             {DriverKey::Goto, Key::Goto},
    {DriverKey::Window, Key::Window},       {DriverKey::Query, Key::Query},
    {DriverKey::Table, Key::Table},         {DriverKey::Calc, Key::Calc},
    {DriverKey::Graph, Key::Graph},         {DriverKey::Step, Key::Step},
}};

// The MACRO keys A .. Z come in order.
static_assert(DriverKey::AltZ - DriverKey::AltA == Key::MacroZ - Key::MacroA);

// Indicators the HELP key keeps current while its screens cover the rest.
constexpr uint16_t kHelpIndicators = Indicator::ModeField | Indicator::CmdSst;

int mode_number() { return static_cast<int>(g_program.mode); }

void toggle_single_step() { g_indicators.single_step = !g_indicators.single_step; }

// Shows the help screens of the current context and puts back the screen,
// the pointed range, a waiting error message and the output position as
// they were.
void run_help() {
    if (!g_key_hooks.show_help) return;
    OutputPosition at = output_position();
    bool pointing = g_key_hooks.highlight_pointed_range != nullptr;
    if (pointing) hide_cursor();
    uint16_t mask = g_program.indicator_mask;
    g_program.indicator_mask = kHelpIndicators;
    g_key_hooks.show_help();
    g_program.indicator_mask = mask;
    g_program.redraw_all = true;
    update_screen();
    redraw_error_message();
    if (pointing) g_key_hooks.highlight_pointed_range();
    set_output_position(at.column, at.row);
}

// True once a key is waiting; false when a lock key changed first, so that
// its indicator is redrawn at once.
bool wait_for_key() {
    while (kb_peek_key(mode_number()) == kNoKeyWaiting) {
        if (read_lock_states() != g_indicators.lock_states) return false;
    }
    return true;
}

// MACRO A .. Z start that letter's macro; ignored while one is active.
void run_macro_key(KeyCode key) {
    if (g_program.macro_state != MacroState::Off) return;
    char letter = static_cast<char>('A' + (key - Key::MacroA));
    if (!g_key_hooks.start_macro || !g_key_hooks.start_macro(letter)) td_beep();
}

}  // namespace

void reset_keyboard() { g_keyboard = {}; }

KeyCode translate_driver_code(uint16_t code) {
    if (code >= Key::FirstChar && code <= Key::LastChar) return static_cast<KeyCode>(code);
    if (code >= DriverKey::AltA && code <= DriverKey::AltZ) return static_cast<KeyCode>(Key::MacroA + (code - DriverKey::AltA));
    auto it = std::find_if(kTranslations.begin(), kTranslations.end(),
                           [code](const Translation& t) { return t.driver_code == code; });
    return it != kTranslations.end() ? it->key : Key::None;
}

KeyCode read_key() {
    for (;;) {
        update_indicators();
        td_update();
        if (!wait_for_key()) continue;
        KeyCode key = translate_driver_code(kb_read_key(mode_number()));
        if (key == Key::None) {
            td_beep();
            continue;
        }
        if (key == Key::Step) {
            toggle_single_step();
            continue;
        }
        return key;
    }
}

KeyCode key_waiting() {
    for (;;) {
        uint16_t code = kb_peek_key(mode_number());
        if (code == kNoKeyWaiting) return Key::None;
        KeyCode key = translate_driver_code(code);
        if (key != Key::None) return key;
        kb_read_key(mode_number());
    }
}

// Takes each waiting key off as read_key would (STEP still toggles), but
// never waits: read_key would, after a STEP that was the last key waiting.
void flush_keys() {
    for (KeyCode key; (key = key_waiting()) != Key::None;) {
        kb_read_key(mode_number());
        if (key == Key::Step) toggle_single_step();
    }
}

KeyCode next_key() {
    for (;;) {
        if (g_program.macro_state == MacroState::Running && g_key_hooks.next_macro_key) {
            KeyCode key = g_key_hooks.next_macro_key();
            if (key != Key::None) return key;
        }
        KeyCode key;
        for (;;) {
            if (g_keyboard.break_pending) {
                if (g_program.mode != Mode::Ready && g_program.mode != Mode::Error) return Key::Esc;
                g_keyboard.break_pending = false;
            }
            key = read_key();
            if (key != Key::Help) break;
            run_help();
        }
        if (key == Key::Break) {
            g_keyboard.break_pending = true;
            stop_macro();
            g_program.mode = Mode::Edit;
            return Key::Esc;
        }
        if (is_macro_key(key)) {
            run_macro_key(key);
            continue;
        }
        if (key == Key::Enter && g_program.macro_state == MacroState::Paused) {
            g_program.macro_state = MacroState::Running;
            continue;
        }
        return key;
    }
}

bool take_break_key() {
    if (kb_peek_key(mode_number()) != DriverKey::Break) return false;
    kb_read_key(mode_number());
    return true;
}

void check_break_key() {
    if (take_break_key()) report_error(Err::CtrlBreak);
}

}  // namespace clc
