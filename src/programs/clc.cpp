// clc: the spreadsheet in the terminal. It takes no arguments.
#include <filesystem>
#include <system_error>

#include "app/program.h"
#include "platform/program_files.h"

int main() {
    std::error_code ec;
    clc::ProgramPlaces places;
    places.start_directory = std::filesystem::current_path(ec).string();
    places.program_directory = clc::real_program_directory().string();
    return clc::run_program(places);
}
