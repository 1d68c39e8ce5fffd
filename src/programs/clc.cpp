// clc: the spreadsheet in the terminal. It takes no arguments.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "app/program.h"
#include "platform/program_files.h"

int main() {
    // The drivers then fail with their own message on standard output; this
    // says why, where a redirected output does not hide it.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        std::fputs("clc: standard input and output must be a terminal (clc-batch runs key scripts without one)\n",
                   stderr);
    std::error_code ec;
    clc::ProgramPlaces places;
    places.start_directory = std::filesystem::current_path(ec).string();
    places.program_directory = clc::real_program_directory().string();
    return clc::run_program(places);
}
