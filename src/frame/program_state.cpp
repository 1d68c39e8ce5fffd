/*
 * Holds the shared program flags and switches off both macro ones together.
 */
#include "frame/program_state.h"

namespace clc {
ProgramState g_program;

void stop_macro() {
    g_program.macro_state = MacroState::Off;
    g_program.cmd_indicator = false;
}
}
