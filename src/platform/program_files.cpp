#include "platform/program_files.h"

#include <array>
#include <system_error>

namespace clc {
namespace {

namespace fs = std::filesystem;

ProgramFolders g_folders;

std::array<fs::path, 3> places(const ProgramFolders& folders) {
    const fs::path& program = folders.program_dir;
    return {folders.start_dir, program, program.empty() ? fs::path() : program / ".." / "share" / "calcora"};
}

}  // namespace

// The host gives the program's path with every link already resolved.
fs::path real_program_directory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec || !self.is_absolute() ? fs::path() : self.parent_path();
}

HostStatus open_program_file(std::string_view name, const ProgramFolders& folders, HostFile& file) {
    for (const fs::path& dir : places(folders)) {
        if (dir.empty()) continue;
        const HostStatus status = host_open_in_folder(dir.native(), name, OpenMode::Read, file);
        if (status != HostStatus::NotFound) return status;
    }
    return HostStatus::NotFound;
}

HostStatus read_program_file(std::string_view name, const ProgramFolders& folders, size_t limit,
                             std::vector<uint8_t>& bytes) {
    HostFile file;
    if (HostStatus status = open_program_file(name, folders, file); status != HostStatus::Ok) return status;
    return host_read_whole(file, limit, bytes);
}

void set_program_folders(const ProgramFolders& folders) { g_folders = folders; }

const ProgramFolders& program_folders() { return g_folders; }

}  // namespace clc
