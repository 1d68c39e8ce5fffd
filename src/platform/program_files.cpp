#include "platform/program_files.h"

#include <array>
#include <system_error>

#include "platform/dos_name.h"

namespace clc {
namespace {

namespace fs = std::filesystem;

ProgramFolders g_folders;

std::optional<fs::path> find_in(const fs::path& dir, const DosName& wanted) {
    if (dir.empty()) return std::nullopt;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (dos_name_of(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

std::array<fs::path, 3> places(const ProgramFolders& folders) {
    const fs::path& program = folders.program_dir;
    return {folders.start_dir, program, program.empty() ? fs::path() : program / ".." / "share" / "calcora"};
}

}  // namespace

fs::path real_program_directory() {
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

std::optional<fs::path> find_program_file(std::string_view name, const ProgramFolders& folders) {
    const std::optional<DosName> wanted = dos_name_of(name);
    if (!wanted) return std::nullopt;
    for (const fs::path& dir : places(folders))
        if (std::optional<fs::path> found = find_in(dir, *wanted)) return found;
    return std::nullopt;
}

void set_program_folders(const ProgramFolders& folders) { g_folders = folders; }

std::optional<fs::path> find_program_file(std::string_view name) { return find_program_file(name, g_folders); }

}  // namespace clc
