/*
 * Keeps one global table of drives, each with a resolved host root and a current directory stored
 * as steps below it. host_reset_drives clears the whole table, so mappings made by host_map_drive
 * or the map file have to follow it. Where the current directory is needed on the host, its path
 * is rebuilt from the steps, resolved again and checked against the root, because folders may have
 * been moved or replaced by links since the steps were stored.
 */
#include "platform/host_drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/host_directory.h"
#include "platform/host_open.h"

namespace clc {
namespace {

// One component of a current directory: its 8.3 text and its host name.
struct DirStep {
    // dos is the text shown to the program, host the spelling used to build real paths; the two
    // may differ in case.
    std::string dos;
    std::string host;
};

struct Drive {
    std::string root;              // real path; empty: unmapped
    std::vector<DirStep> current;  // from the root down
};

struct DriveTable {
    std::array<Drive, kDriveCount> drives;
    int current = kStartDrive;
};

DriveTable g_table;

bool valid_drive(int drive) { return drive >= 0 && drive < kDriveCount; }

// The real path of a host directory, or empty.
std::string real_directory(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return {};
    struct stat st;
    if (stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return resolved;
}

std::string join_host(const std::string& root, const std::vector<DirStep>& steps) {
    std::string path = root;
    for (const DirStep& s : steps) path = host_child_path(path, s.host);
    return path;
}

size_t dos_length(const std::vector<DirStep>& steps) {
    size_t length = 0;
    // Counts the separators between steps but no leading one: "SUB" and "DIR" give 3 + 1 + 3 = 7.
    for (const DirStep& s : steps) length += s.dos.size() + (length ? 1 : 0);
    return length;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string_view trim(std::string_view s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::string host_working_directory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string{};
}

bool host_reset_drives(std::string_view start_root) {
    g_table = {};
    std::string root = real_directory(std::string(start_root));
    // When start_root cannot be resolved, root is empty, which leaves these drives unmapped like
    // the rest.
    for (int d = 0; d <= kStartDrive; ++d) g_table.drives[d].root = root;
    return !root.empty();
}

bool host_map_drive(int drive, std::string_view host_dir) {
    if (drive < kFirstMappableDrive || drive > kLastMappableDrive) return false;
    std::string root = real_directory(std::string(host_dir));
    if (root.empty()) return false;
    // Replacing the whole entry also puts the drive back at its root, since steps below the old
    // root mean nothing under the new one.
    g_table.drives[drive] = Drive{root, {}};
    return true;
}

void host_map_drives_from_file(std::string_view start_root) {
    std::vector<uint8_t> bytes;
    // A map file that is missing or cannot be read leaves the drives as they are.
    if (host_read_small_file(start_root, kDriveMapFile, kSmallFileLimit, bytes) != HostStatus::Ok) return;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = trim(line);
        if (text.size() < 3 || text[1] != ':') continue;
        // Clearing bit 0x20 makes 'd' (0x64) into 'D' (0x44). Characters that do not end up as a
        // letter are dropped by the range test.
        char letter = static_cast<char>(text[0] & ~0x20);
        if (letter < 'A' || letter > 'Z') continue;
        std::string dir(trim(text.substr(2)));
        if (dir.empty()) continue;
        if (dir[0] != '/') dir = std::string(start_root) + "/" + dir;
        // 'D' - 'A' gives drive 3. The result is ignored, so a line that cannot be mapped has no
        // effect, and a later valid line for the same letter replaces an earlier one.
        host_map_drive(letter - 'A', dir);
    }
}

bool host_drive_ready(int drive) { return valid_drive(drive) && !g_table.drives[drive].root.empty(); }

int host_current_drive() { return g_table.current; }

HostStatus host_select_drive(int drive) {
    if (!host_drive_ready(drive)) return HostStatus::NotReady;
    g_table.current = drive;
    return HostStatus::Ok;
}

bool host_inside_drive(int drive, std::string_view real_path) {
    if (!host_drive_ready(drive)) return false;
    return host_path_inside(g_table.drives[drive].root, real_path);
}

HostStatus host_current_host_directory(int drive, std::string& real_dir) {
    if (!host_drive_ready(drive)) return HostStatus::NotReady;
    const Drive& d = g_table.drives[drive];
    char resolved[PATH_MAX];
    if (!realpath(join_host(d.root, d.current).c_str(), resolved)) return status_from_errno(errno);
    // The path may have resolved through a link that now leads elsewhere; real_dir is then left
    // unset.
    if (!host_inside_drive(drive, resolved)) return HostStatus::NotFound;
    real_dir = resolved;
    return HostStatus::Ok;
}

HostStatus host_change_directory(int drive, std::string_view path) {
    if (!host_drive_ready(drive)) return HostStatus::NotReady;
    if (path.empty()) return HostStatus::Ok;
    Drive& d = g_table.drives[drive];
    // All changes go to this copy, and d.current is assigned only at the end, so an early return
    // leaves the drive where it was.
    std::vector<DirStep> steps = is_separator(path[0]) ? std::vector<DirStep>{} : d.current;
    size_t at = 0;
    while (at < path.size()) {
        size_t end = at;
        while (end < path.size() && !is_separator(path[end])) ++end;
        std::string_view part = path.substr(at, end - at);
        // Steps over the separator, or past the end after the last part. Doubled and trailing
        // separators give empty parts, which are skipped.
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (steps.empty()) return HostStatus::NotFound;   // nothing above the root
            // Undoes the last step taken and does not ask the host for a parent, so leaving a
            // linked folder returns to the folder that holds the link.
            steps.pop_back();
            continue;
        }
        std::optional<DosName> name = dos_name_of(part);
        if (!name) return HostStatus::NotFound;
        char resolved[PATH_MAX];
        // Each step starts from a freshly resolved directory, because host_list_entries expects a
        // real path inside the drive.
        if (!realpath(join_host(d.root, steps).c_str(), resolved)) return status_from_errno(errno);
        if (!host_inside_drive(drive, resolved)) return HostStatus::NotFound;
        std::vector<HostEntry> found;
        HostStatus status = host_list_entries(drive, resolved, *name, EntryKind::Directory, found);
        if (status != HostStatus::Ok) return status;
        if (found.empty()) return HostStatus::NotFound;
        // dos_name_of lets no '?' through, so the pattern is exact and found holds a single entry.
        // Its own spelling is stored, so "sub" on the host is reached when "SUB" is asked for.
        steps.push_back({host_name_for(*name), found.front().host_name});
    }
    // Only the final directory is measured; a path may pass through a longer one and come back
    // with "..".
    if (dos_length(steps) > kMaxDirectoryLength) return HostStatus::NotFound;
    d.current = std::move(steps);
    return HostStatus::Ok;
}

std::string host_current_directory(int drive) {
    std::string text;
    // An unmapped drive gives empty text, just like a drive at its root.
    if (!valid_drive(drive)) return text;
    for (const DirStep& s : g_table.drives[drive].current) {
        if (!text.empty()) text += '\\';
        text += s.dos;
    }
    return text;
}

HostStatus host_free_space(int drive, uint64_t& bytes) {
    std::string dir;
    HostStatus status = host_current_host_directory(drive, dir);
    if (status != HostStatus::Ok) return status;
    struct statvfs fs;
    if (statvfs(dir.c_str(), &fs) != 0) return status_from_errno(errno);
    // f_bavail counts blocks open to ordinary users, in units of f_frsize. Widening before the
    // multiplication keeps the product from overflowing a narrower type.
    bytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
    return HostStatus::Ok;
}

}  // namespace clc
