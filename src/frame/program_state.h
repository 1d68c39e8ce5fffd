// Program-wide flags shared by the main loop, recalculation, the screen and
// the macro engine. One instance; reset_worksheet and the resume point keep it.
#pragma once
#include <cstdint>

#include "frame/help_contexts.h"

namespace clc {

enum class Mode : uint8_t { Value = 0, Point = 1, Edit = 2, Menu = 3, Error = 4, Label = 5, Ready = 6, Find = 7, Help = 8 };

// Bits of indicator_mask: the screen areas kept up to date.
namespace Indicator {
inline constexpr uint16_t Worksheet = 1u << 0;
inline constexpr uint16_t ModeField = 1u << 1;
inline constexpr uint16_t End = 1u << 2;
inline constexpr uint16_t Scroll = 1u << 3;
inline constexpr uint16_t Caps = 1u << 4;
inline constexpr uint16_t Num = 1u << 5;
inline constexpr uint16_t Circ = 1u << 6;
inline constexpr uint16_t Calc = 1u << 7;
inline constexpr uint16_t CmdSst = 1u << 8;
inline constexpr uint16_t Step = 1u << 9;
inline constexpr uint16_t All = 0xFFFF;
}  // namespace Indicator

enum class MacroState : uint8_t { Off = 0, Paused = 1, Running = 0xFF };

struct ProgramState {
    bool recalc_needed = false;
    bool calc_pending = false;
    bool auto_recalc = true;
    bool redraw_all = true;
    uint16_t indicator_mask = Indicator::All;
    MacroState macro_state = MacroState::Off;
    bool cmd_indicator = false;
    bool quiet_startup = false;
    Mode mode = Mode::Ready;
    uint16_t help_context = Help::None;
};

extern ProgramState g_program;

// Ends a running or paused macro.
void stop_macro();

}  // namespace clc
