// The program's life: start-up, the main loop with its resume point, the
// worksheet reset and the Quit path.
#pragma once
#include <string>

namespace clc {

// Where the program runs: the start directory (drives A: to C:) and the
// directory of the installed program (driver files, CLC.CNF, CLC.HLP are
// looked up in the start directory first, then there).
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

// The resume point: abandons everything in progress and continues with the
// next main-loop iteration.
[[noreturn]] void resume_main_loop();

// Back to the state of a freshly started program.
void reset_worksheet();

// The Quit path; does not return (unless the start directory cannot be
// made current again, which is reported as an error).
[[noreturn]] void quit();

// Thrown by quit to leave the main loop; caught only by run_program.
struct ProgramQuit {};

}  // namespace clc
