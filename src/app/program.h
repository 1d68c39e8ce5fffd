// The program's life: start-up, the main loop with its resume point, and the
// one place where the seams are bound.
#pragma once
#include <string>

namespace clc {

// Where the program runs: the start directory (drives A: to C:) and the
// directory of the program's real file (driver files, CLC.CNF and CLC.HLP
// are looked up as open_program_file says).
struct ProgramPlaces {
    std::string start_directory;
    std::string program_directory;
};

// Runs start-up and the main loop until Quit. Returns the process's exit
// status: 0 after Quit, 1 when a driver could not be loaded.
int run_program(const ProgramPlaces& places);

// The main loop with its resume point: recalculate, bring the screen up to
// date, one READY entry or command, and again. Left only by exceptions that
// end the program (ProgramQuit, or the end of a key script in the harness).
[[noreturn]] void run_main_loop();

// Binds the seams through which lower floors reach higher ones (the error
// display, the wait indicator, the pointer on a bad formula) and today's
// date.
void bind_seams();

// Every seam empty, as before bind_seams: for tests that bind their own.
void reset_seams();

}  // namespace clc
