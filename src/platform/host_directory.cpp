#include "platform/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/host_drives.h"

namespace clc {
namespace {

bool kind_matches(const struct stat& st, EntryKind kind) {
    return kind == EntryKind::File ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
}

// Links are followed only to places inside the drive.
bool resolve_entry(int drive, const std::string& real_dir, const dirent& d, EntryKind kind,
                   std::string& real_path) {
    std::string path = host_child_path(real_dir, d.d_name);
    if (d.d_type == DT_LNK || d.d_type == DT_UNKNOWN) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return false;
        path = resolved;
        if (!host_inside_drive(drive, path)) return false;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !kind_matches(st, kind)) return false;
    real_path = std::move(path);
    return true;
}

// Among host names for one 8.3 name, the one the program would create wins.
bool preferred(const HostEntry& a, const HostEntry& b) {
    if (a.name != b.name) return a.name < b.name;
    bool a_exact = a.host_name == host_name_for(a.name);
    bool b_exact = b.host_name == host_name_for(b.name);
    if (a_exact != b_exact) return a_exact;
    return a.host_name < b.host_name;
}

}  // namespace

std::string host_child_path(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

bool host_path_inside(std::string_view real_root, std::string_view real_path) {
    if (real_root == "/") return real_path.starts_with('/');
    return real_path == real_root ||
           (real_path.starts_with(real_root) && real_path.size() > real_root.size() && real_path[real_root.size()] == '/');
}

HostStatus host_list_entries(int drive, const std::string& real_dir, const DosName& pattern,
                             EntryKind kind, std::vector<HostEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(real_dir.c_str());
    if (!dir) return status_from_errno(errno);
    int read_error = 0;
    for (;;) {
        errno = 0;
        const dirent* d = readdir(dir);
        if (!d) {
            read_error = errno;
            break;
        }
        std::optional<DosName> name = dos_name_of(d->d_name);
        if (!name || !name_matches(pattern, *name)) continue;
        HostEntry entry{*name, d->d_name, {}};
        if (resolve_entry(drive, real_dir, *d, kind, entry.real_path)) entries.push_back(std::move(entry));
    }
    closedir(dir);
    if (read_error != 0) return status_from_errno(read_error);
    std::sort(entries.begin(), entries.end(), preferred);
    auto same_name = [](const HostEntry& a, const HostEntry& b) { return a.name == b.name; };
    entries.erase(std::unique(entries.begin(), entries.end(), same_name), entries.end());
    return HostStatus::Ok;
}

}  // namespace clc
