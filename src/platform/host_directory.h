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

// One name a folder holds. type is the listing's dirent type; DT_UNKNOWN
// when the entry must be looked at again before it is trusted.
struct FolderName {
    std::string name;
    unsigned char type;
};

// A folder's names as read now, or as kept (see FolderListingsKept).
class FolderListing {
public:
    const std::vector<FolderName>& names() const { return kept_ ? *kept_ : read_; }
    bool kept() const { return kept_ != nullptr; }

private:
    friend HostStatus host_list_folder(const std::string& folder, FolderListing& listing);
    std::vector<FolderName> read_;
    const std::vector<FolderName>* kept_ = nullptr;
};

// The names a folder holds: read now, or, while a FolderListingsKept lives,
// as they were when the folder was first read (every type DT_UNKNOWN then,
// since an entry may have been replaced by a link meanwhile).
HostStatus host_list_folder(const std::string& folder, FolderListing& listing);

// While one lives, each folder is read once and its listing kept: start-up
// looks for several files in the start folder in turn (the drive map, the
// leftover outputs, the driver files, the configuration, the autoload
// worksheet), and a large folder would be read for each. Files that appear
// in the folder meanwhile are found by their exact name only.
class FolderListingsKept {
public:
    FolderListingsKept();
    ~FolderListingsKept();
    FolderListingsKept(const FolderListingsKept&) = delete;
    FolderListingsKept& operator=(const FolderListingsKept&) = delete;

private:
    bool owner_ = false;   // the outermost one, which drops the listings
};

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
// upper-case one if present, else the first in byte order. A name without
// wildcards is found by its upper-case host name even where a kept listing
// does not hold it yet.
HostStatus host_list_entries(int drive, const std::string& real_dir, const DosName& pattern,
                             EntryKind kind, std::vector<HostEntry>& entries);

}  // namespace clc
