// The files the program brings with it (driver files, CLC.CNF, CLC.HLP) are
// looked up in the start directory first, so a user's own copy wins, then
// beside the program, as in the build folder, then in ../share/calcora from
// the program's real location, as installed. Each place is opened as
// host_open_in_folder does: regular files only, no link leading out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "platform/host_open.h"
#include "platform/host_status.h"

namespace clc {

struct ProgramFolders {
    std::filesystem::path start_dir;     // empty: not searched
    std::filesystem::path program_dir;   // empty: neither beside nor installed
};

// The folder of the running program's real file (symbolic links resolved);
// empty when the host does not say.
std::filesystem::path real_program_directory();

// Opens the first `name` found in the places above, for reading; NotFound
// when no place has it.
HostStatus open_program_file(std::string_view name, const ProgramFolders& folders, HostFile& file);

// Reads the first `name` found whole; a file longer than limit is Denied.
HostStatus read_program_file(std::string_view name, const ProgramFolders& folders, size_t limit,
                             std::vector<uint8_t>& bytes);

// The folders set at start-up, for readers that open their file later.
void set_program_folders(const ProgramFolders& folders);
const ProgramFolders& program_folders();

}  // namespace clc
