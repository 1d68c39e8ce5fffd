// The state of a worksheet just erased, without a screen: what every fuzz
// run starts from.
#pragma once
#include "files/configuration.h"
#include "files/worksheet_model.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "ui/display_window.h"

namespace clc::fuzzing {

// Small enough that "Memory full" is within reach of a short file.
inline constexpr uint32_t kFuzzMemory = 64 * 1024;

inline void fresh_worksheet() {
    g_program = {};
    g_program.indicator_mask = 0;   // no screen
    set_worksheet_memory_size(kFuzzMemory);
    reset_number_stack();
    reset_default_settings();
    reset_worksheet_model();
    g_windows = {};
    fill_worksheet_area(g_windows.windows[0]);
    compute_visible_columns(g_windows.windows[0]);
    g_windows.windows[1] = g_windows.windows[0];
}

}  // namespace clc::fuzzing
