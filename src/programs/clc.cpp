// clc: the spreadsheet in the terminal. It takes no arguments.
#include <filesystem>
#include <system_error>

#include "app/program.h"

int main() {
    namespace fs = std::filesystem;
    std::error_code ec;
    clc::ProgramPlaces places;
    places.start_directory = fs::current_path(ec).string();
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    places.program_directory = ec ? places.start_directory : self.parent_path().string();
    return clc::run_program(places);
}
