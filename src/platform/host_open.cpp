#include "platform/host_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/host_directory.h"

namespace clc {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<std::string> resolved(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return std::nullopt;
    return std::string(buffer);
}

struct FolderEntry {
    std::string name;   // empty: none
    bool is_link = false;
};

// The entry of the folder that holds the name: the exact one, else the
// first in byte order that differs only in case.
FolderEntry entry_for(const std::string& folder, std::string_view name) {
    struct stat st;
    if (lstat(host_child_path(folder, name).c_str(), &st) == 0) return {std::string(name), S_ISLNK(st.st_mode)};
    FolderListing listing;
    host_list_folder(folder, listing);
    FolderEntry found;
    for (const FolderName& entry : listing.names())
        if (same_ignoring_case(entry.name, name) && (found.name.empty() || entry.name < found.name))
            found.name = entry.name;
    // A name that cannot be told now is taken for a link, to be resolved.
    found.is_link = !found.name.empty() &&
                    (lstat(host_child_path(folder, found.name).c_str(), &st) != 0 || S_ISLNK(st.st_mode));
    return found;
}

}  // namespace

HostStatus host_open_regular(const std::string& path, OpenMode mode, HostFile& file) {
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    flags |= mode == OpenMode::Read ? O_RDONLY : O_WRONLY | O_APPEND | O_CREAT;
    int fd = open(path.c_str(), flags, kNewFileMode);
    if (fd < 0) return status_from_errno(errno);
    HostFile opened(fd);
    struct stat st;
    if (fstat(fd, &st) != 0) return status_from_errno(errno);
    if (!S_ISREG(st.st_mode)) return HostStatus::NotFound;
    file = std::move(opened);
    return HostStatus::Ok;
}

// An entry that is no link is opened where it is, with no path to resolve:
// the folder's own path is the caller's, and a link put in the entry's
// place meanwhile is refused by O_NOFOLLOW. Only a link is resolved and
// checked against the folder's real path.
HostStatus host_open_in_folder(std::string_view folder, std::string_view name, OpenMode mode,
                               HostFile& file) {
    if (folder.empty()) return HostStatus::NotFound;   // no folder, not the root's
    const std::string dir(folder);
    const FolderEntry entry = entry_for(dir, name);
    // A missing file is created here (never so for reading).
    if (entry.name.empty() && mode == OpenMode::Read) return HostStatus::NotFound;
    if (!entry.is_link) return host_open_regular(host_child_path(dir, entry.name.empty() ? name : entry.name), mode, file);
    std::optional<std::string> real_folder = resolved(dir);
    if (!real_folder) return status_from_errno(errno);
    std::optional<std::string> real_path = resolved(host_child_path(*real_folder, entry.name));
    if (!real_path) return status_from_errno(errno);   // a dangling link
    if (!host_path_inside(*real_folder, *real_path)) return HostStatus::NotFound;
    return host_open_regular(*real_path, mode, file);
}

HostStatus host_read_up_to(HostFile& file, size_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    uint8_t chunk[4096];
    while (bytes.size() < limit) {
        ssize_t n = read(file.fd(), chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return status_from_errno(errno);
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return HostStatus::Ok;
}

HostStatus host_read_whole(HostFile& file, size_t limit, std::vector<uint8_t>& bytes) {
    HostStatus status = host_read_up_to(file, limit + 1, bytes);
    if (status != HostStatus::Ok) return status;
    if (bytes.size() > limit) {
        bytes.clear();
        return HostStatus::Denied;
    }
    return HostStatus::Ok;
}

HostStatus host_read_small_file(std::string_view folder, std::string_view name, size_t limit,
                                std::vector<uint8_t>& bytes) {
    HostFile file;
    HostStatus status = host_open_in_folder(folder, name, OpenMode::Read, file);
    if (status != HostStatus::Ok) return status;
    return host_read_whole(file, limit, bytes);
}

}  // namespace clc
