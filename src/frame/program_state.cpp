#include "frame/program_state.h"

namespace clc {
ProgramState g_program;
}
