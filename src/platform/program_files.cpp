/*
 * Searches up to three folders in turn for a file and opens or reads the first one found. The
 * folders come from the caller; g_folders only keeps a set for those who ask later through
 * program_folders.
 */
#include "platform/program_files.h"

#include <system_error>

namespace clc {
namespace {

namespace fs = std::filesystem;

ProgramFolders g_folders;

HostStatus open_in(const fs::path& dir, std::string_view name, HostFile& file) {
    return dir.empty() ? HostStatus::NotFound : host_open_in_folder(dir.native(), name, OpenMode::Read, file);
}

}  // namespace

// The host gives the program's path with every link already resolved.
fs::path real_program_directory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec || !self.is_absolute() ? fs::path() : self.parent_path();
}

HostStatus open_program_file(std::string_view name, const ProgramFolders& folders, HostFile& file) {
    // Only NotFound moves on to the next folder. A copy that exists but is Denied ends the search,
    // so the failure shows instead of another copy being used silently.
    for (const fs::path* dir : {&folders.start_dir, &folders.program_dir})
        if (const HostStatus status = open_in(*dir, name, file); status != HostStatus::NotFound) return status;
    // The installed place is put together only when it is looked in.
    const fs::path& program = folders.program_dir;
    // For a program in /opt/x/bin this looks in /opt/x/bin/../share/calcora, that is
    // /opt/x/share/calcora.
    return program.empty() ? HostStatus::NotFound : open_in(program / ".." / "share" / "calcora", name, file);
}

HostStatus read_program_file(std::string_view name, const ProgramFolders& folders, size_t limit,
                             std::vector<uint8_t>& bytes) {
    HostFile file;
    // `bytes` is left as it was when the file cannot be opened.
    if (HostStatus status = open_program_file(name, folders, file); status != HostStatus::Ok) return status;
    return host_read_whole(file, limit, bytes);
}

void set_program_folders(const ProgramFolders& folders) { g_folders = folders; }

const ProgramFolders& program_folders() { return g_folders; }

}  // namespace clc
