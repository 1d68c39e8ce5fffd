/*
 * Draws the status fields on the top and bottom screen rows from the program's current state.
 * update_indicators samples the lock keys, then walks two tables with the mode field drawn between
 * them. Each table entry gives a field's place, its text and a function that tells whether it is
 * on. A field whose bit in g_program.indicator_mask is clear is skipped, not blanked, so whatever
 * stands there stays.
 */
#include "ui/indicators.h"

#include <array>

#include "drivers/drivers.h"
#include "formula/recalculation.h"
#include "ui/screen_output.h"

namespace clc {

IndicatorState g_indicators;

namespace {

// Indexed by the numeric value of Mode, so the order must match that enum. Every text is five
// characters long, so a new one fully covers the old.
constexpr std::array<std::string_view, 9> kModeTexts = {
    "VALUE", "POINT", "EDIT ", "MENU ", "ERROR", "LABEL", "READY", "FIND ", "HELP ",
};

constexpr int kModeFromRight = 5;     // columns cols-5 .. cols-1 of row 0
constexpr int kCmdFromRight = 9;      // columns cols-9 .. cols-6 of row 0

// A status field: drawn with its text highlighted while the condition
// holds, as blanks otherwise.
struct StatusField {
    uint16_t mask_bit;
    std::string_view text;
    // On 80 columns, 15 puts CAPS at columns 65 to 68.
    int from_right;       // first column is cols - from_right
    bool on_bottom_row;   // else row 0
    bool (*shown)();
    std::string_view (*text_now)();   // null: the fixed text
};

bool end_shown() { return g_indicators.end_pending; }
bool scroll_shown() { return g_indicators.lock_states & LockKey::Scroll; }
bool caps_shown() { return g_indicators.lock_states & LockKey::Caps; }
bool num_shown() { return g_indicators.lock_states & LockKey::Num; }
bool circ_shown() { return g_recalc.circ_found; }
bool calc_shown() { return g_program.calc_pending; }
bool step_shown() { return g_indicators.single_step; }
bool cmd_shown() { return g_program.cmd_indicator; }
// Both texts are as long as the fixed "CMD " in the table, whose size decides how many blanks
// erase the field.
std::string_view cmd_text() { return g_program.macro_state == MacroState::Running ? "SST " : "CMD "; }

// In drawing order; the mode field sits between NUM and CIRC.
constexpr StatusField kBeforeMode[] = {
    {Indicator::End, "END", 3, true, end_shown, nullptr},
    {Indicator::Scroll, "SCROLL", 10, true, scroll_shown, nullptr},
    {Indicator::Caps, "CAPS", 15, true, caps_shown, nullptr},
    {Indicator::Num, "NUM", 19, true, num_shown, nullptr},
};
constexpr StatusField kAfterMode[] = {
    {Indicator::Circ, "CIRC", 29, true, circ_shown, nullptr},
    {Indicator::Calc, "CALC", 24, true, calc_shown, nullptr},
    {Indicator::Step, "STEP", 34, true, step_shown, nullptr},
    {Indicator::CmdSst, "CMD ", kCmdFromRight, false, cmd_shown, cmd_text},
};

bool enabled(uint16_t bit) { return (g_program.indicator_mask & bit) != 0; }

void draw_field(const StatusField& f) {
    if (!enabled(f.mask_bit)) return;
    set_output_position(g_drivers.columns - f.from_right, f.on_bottom_row ? g_drivers.rows - 1 : 0);
    if (f.shown()) {
        set_attribute(Attr::Highlighted);
        put_text(f.text_now ? f.text_now() : f.text);
    } else {
        set_attribute(Attr::Normal);
        put_blanks(static_cast<int>(f.text.size()));
    }
    set_attribute(Attr::Normal);
}

}  // namespace

void reset_indicators() { g_indicators = {}; }

std::string_view mode_text(Mode mode) {
    auto i = static_cast<size_t>(mode);
    // A mode value beyond the table shows as READY.
    return i < kModeTexts.size() ? kModeTexts[i] : kModeTexts[static_cast<size_t>(Mode::Ready)];
}

uint8_t read_lock_states() {
    return (kb_scroll_lock() ? LockKey::Scroll : 0) | (kb_num_lock() ? LockKey::Num : 0) |
           (kb_caps_lock() ? LockKey::Caps : 0);
}

void draw_mode_indicator() {
    // Opens its own output scope below, since it can be called alone as well as from
    // update_indicators.
    if (!enabled(Indicator::ModeField)) return;
    ScreenOutputScope screen;
    set_output_position(g_drivers.columns - kModeFromRight, 0);
    set_attribute(Attr::Highlighted);
    put_text(mode_text(g_program.mode));
    set_attribute(Attr::Normal);
}

void update_indicators() {
    ScreenOutputScope screen;
    // Must come before the fields are drawn: scroll_shown, caps_shown and num_shown read this
    // stored copy, not the keyboard.
    g_indicators.lock_states = read_lock_states();
    for (const StatusField& f : kBeforeMode) draw_field(f);
    draw_mode_indicator();
    for (const StatusField& f : kAfterMode) draw_field(f);
}

// Writes over the mode field without changing g_program.mode, so the next draw_mode_indicator puts
// the real mode back.
void show_wait() {
    if (!enabled(Indicator::ModeField)) return;
    ScreenOutputScope screen;
    // Screen columns count from 0, so this is one past the right edge, away from the text.
    td_set_cursor(g_drivers.columns, g_drivers.rows - 1);
    set_output_position(g_drivers.columns - kModeFromRight, 0);
    set_attribute(Attr::Wait);
    put_text("WAIT ");
    set_attribute(Attr::Normal);
    // Called here so that the notice does not depend on a later screen update by the caller.
    td_update();
}

}  // namespace clc
