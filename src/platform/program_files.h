// The files the program brings with it (driver files, CLC.CNF, CLC.HLP) are
// looked up in the start directory first, so a user's own copy wins, then
// beside the program, as in the build folder, then in ../share/calcora from
// the program's real location, as installed.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace clc {

struct ProgramFolders {
    std::filesystem::path start_dir;     // empty: not searched
    std::filesystem::path program_dir;   // empty: neither beside nor installed
};

// The folder of the running program's real file (symbolic links resolved);
// empty when the host does not say.
std::filesystem::path real_program_directory();

// The first regular file whose 8.3 name matches `name` (case ignored).
std::optional<std::filesystem::path> find_program_file(std::string_view name, const ProgramFolders& folders);

// The folders set at start-up, for readers that open their file later.
void set_program_folders(const ProgramFolders& folders);
std::optional<std::filesystem::path> find_program_file(std::string_view name);

}  // namespace clc
