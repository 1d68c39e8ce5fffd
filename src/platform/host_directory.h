// Listing one host directory as 8.3 entries: the view of a directory that
// every search, open and change of directory of the host layer works from.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_name.h"
#include "platform/host_status.h"

namespace clc {

// dir/name, for a dir that may be the host's root.
std::string host_child_path(const std::string& dir, std::string_view name);

// True if real_path (fully resolved) is real_root or lies below it.
bool host_path_inside(std::string_view real_root, std::string_view real_path);

enum class EntryKind : uint8_t { File, Directory };

struct HostEntry {
    DosName name;
    std::string host_name;   // the name in the host directory
    std::string real_path;   // fully resolved, inside the drive
};

// The visible entries of kind in real_dir (a resolved directory of drive)
// whose names match pattern, sorted by 8.3 name. Host names that are not
// 8.3 names, entries of another kind, and links leading out of the drive
// are left out. Host names differing only in case give one entry: the
// upper-case one if present, else the first in byte order.
HostStatus host_list_entries(int drive, const std::string& real_dir, const DosName& pattern,
                             EntryKind kind, std::vector<HostEntry>& entries);

}  // namespace clc
