// make_configuration DIR: writes CLC.CNF with the built-in default settings
// into DIR, so that a new installation starts without error 38.
#include <cstdio>

#include "files/configuration.h"
#include "frame/error.h"
#include "frame/program_state.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_configuration DIR\n", stderr);
        return 2;
    }
    clc::g_program.indicator_mask = 0;   // no screen here to keep up to date
    try {
        clc::write_default_configuration(argv[1]);
    } catch (const clc::ResumeMainLoop&) {
        const clc::LastError error = clc::take_last_error();
        std::fprintf(stderr, "make_configuration: %s\n", std::string(clc::error_message(error.number)).c_str());
        return 1;
    }
    return 0;
}
