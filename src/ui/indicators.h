// The mode indicator, the CMD/SST indicator and the status indicators of
// the bottom row, each kept only while its bit in indicator_mask is set.
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/program_state.h"

namespace clc {

// Lock-key state bits, as remembered for the keyboard wait.
namespace LockKey {
inline constexpr uint8_t Scroll = 0x10;
inline constexpr uint8_t Num = 0x20;
inline constexpr uint8_t Caps = 0x40;
}  // namespace LockKey

// Conditions shown by the indicators that no other shared state holds.
struct IndicatorState {
    uint8_t lock_states = 0;     // as last shown
    bool end_pending = false;    // END pressed, not yet used by a movement
    bool single_step = false;    // macro single-step mode
};

extern IndicatorState g_indicators;

void reset_indicators();

std::string_view mode_text(Mode mode);   // five characters

// The lock-key states read from the keyboard driver now.
uint8_t read_lock_states();

// Redraws every enabled indicator; remembers the lock states it shows.
void update_indicators();

// Writes the mode indicator for g_program.mode (if enabled).
void draw_mode_indicator();

// "WAIT " over the mode indicator during long work.
void show_wait();

}  // namespace clc
