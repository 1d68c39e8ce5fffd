/*
 * Reads host folders and reduces them to sorted 8.3 entries without duplicates, whose paths are
 * resolved and of the wanted kind. host_list_entries takes raw names from host_list_folder,
 * filters them by pattern, then has resolve_entry look at each match on the disk. While a
 * FolderListingsKept lives, the raw names come from a global store and may be out of date, which
 * is why its entries are resolved anew on each call.
 */
#include "platform/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/host_drives.h"

namespace clc {
namespace {

bool kind_matches(const struct stat& st, EntryKind kind) {
    return kind == EntryKind::File ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
}

HostStatus read_folder(const std::string& folder, std::vector<FolderName>& names) {
    names.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return status_from_errno(errno);
    int read_error = 0;
    for (;;) {
        // readdir returns null both at the end and on failure; only errno, cleared before each
        // call, tells the two apart.
        errno = 0;
        const dirent* d = readdir(dir);
        if (!d) {
            // Saved at once, because closedir may change errno.
            read_error = errno;
            break;
        }
        names.push_back({d->d_name, d->d_type});
    }
    closedir(dir);
    return read_error == 0 ? HostStatus::Ok : status_from_errno(read_error);
}

// The listings kept while a FolderListingsKept lives, by the folder's
// identity, for a folder is reached by more than one path. A deque, so
// that a listing handed out stays where it is when another is added.
struct KeptListing {
    dev_t device;
    ino_t inode;
    std::vector<FolderName> names;
};
// Without a value, folders are read afresh; with an empty deque, keeping is on but no folder has
// been read yet.
std::optional<std::deque<KeptListing>> g_kept_listings;

// Links are followed only to places inside the drive.
bool resolve_entry(int drive, const std::string& real_dir, const FolderName& d, EntryKind kind,
                   std::string& real_path) {
    std::string path = host_child_path(real_dir, d.name);
    // An unknown type may hide a link, so it is resolved like one. For other types real_dir is
    // already resolved and the name adds a single component, so the joined path serves as it is.
    if (d.type == DT_LNK || d.type == DT_UNKNOWN) {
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
    // The 8.3 name is compared first so that rivals end up side by side, as std::unique needs. Of
    // "foo.txt", "Foo.txt" and "FOO.TXT" the last wins as the exact form; without it "Foo.txt"
    // wins, since 'F' sorts before 'f'.
    if (a.name != b.name) return a.name < b.name;
    bool a_exact = a.host_name == host_name_for(a.name);
    bool b_exact = b.host_name == host_name_for(b.name);
    if (a_exact != b_exact) return a_exact;
    return a.host_name < b.host_name;
}

}  // namespace

FolderListingsKept::FolderListingsKept() {
    // A nested object finds the store present and stays a non-owner, so its destructor leaves the
    // listings to the outer one.
    if (g_kept_listings) return;
    g_kept_listings.emplace();
    owner_ = true;
}

FolderListingsKept::~FolderListingsKept() {
    if (owner_) g_kept_listings.reset();
}

HostStatus host_list_folder(const std::string& folder, FolderListing& listing) {
    listing = {};
    if (!g_kept_listings) return read_folder(folder, listing.read_);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return status_from_errno(errno);
    auto kept = std::find_if(g_kept_listings->begin(), g_kept_listings->end(), [&](const KeptListing& k) {
        return k.device == st.st_dev && k.inode == st.st_ino;
    });
    if (kept == g_kept_listings->end()) {
        std::vector<FolderName> names;
        HostStatus status = read_folder(folder, names);
        // A failed read is not kept, so the next call tries the folder again.
        if (status != HostStatus::Ok) return status;
        for (FolderName& n : names) n.type = DT_UNKNOWN;
        // kept is end() here, so this appends, which leaves pointers to earlier listings valid.
        // They stay so until the owning FolderListingsKept is destroyed.
        kept = g_kept_listings->insert(kept, {st.st_dev, st.st_ino, std::move(names)});
    }
    listing.kept_ = &kept->names;
    return HostStatus::Ok;
}

std::string host_child_path(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

bool host_path_inside(std::string_view real_root, std::string_view real_path) {
    // The root needs its own case: in "/usr" the character after "/" is 'u', so the separator test
    // below would fail. That test keeps "/data/ab" from counting as inside "/data/a".
    if (real_root == "/") return real_path.starts_with('/');
    return real_path == real_root ||
           (real_path.starts_with(real_root) && real_path.size() > real_root.size() && real_path[real_root.size()] == '/');
}

HostStatus host_list_entries(int drive, const std::string& real_dir, const DosName& pattern,
                             EntryKind kind, std::vector<HostEntry>& entries) {
    entries.clear();
    FolderListing listing;
    HostStatus status = host_list_folder(real_dir, listing);
    if (status != HostStatus::Ok) return status;
    auto consider = [&](const FolderName& d) {
        std::optional<DosName> name = dos_name_of(d.name);
        if (!name || !name_matches(pattern, *name)) return;
        HostEntry entry{*name, d.name, {}};
        if (resolve_entry(drive, real_dir, d, kind, entry.real_path)) entries.push_back(std::move(entry));
    };
    for (const FolderName& d : listing.names()) consider(d);
    // A file created after the listing was kept is missing from it. Only a pattern without '?'
    // gives one host name to probe for; the probe tests presence alone, and consider then applies
    // the usual checks.
    if (listing.kept() && !has_wildcard(pattern)) {
        const FolderName exact{host_name_for(pattern), DT_UNKNOWN};
        auto listed = [&](const FolderName& n) { return n.name == exact.name; };
        struct stat st;
        if (!exact.name.empty() && std::ranges::none_of(listing.names(), listed) &&
            lstat(host_child_path(real_dir, exact.name).c_str(), &st) == 0)
            consider(exact);
    }
    std::sort(entries.begin(), entries.end(), preferred);
    auto same_name = [](const HostEntry& a, const HostEntry& b) { return a.name == b.name; };
    // Keeps the first of each run, the one preferred ranked best. Entries of the wrong kind were
    // dropped earlier, so they cannot displace a usable rival.
    entries.erase(std::unique(entries.begin(), entries.end(), same_name), entries.end());
    return HostStatus::Ok;
}

}  // namespace clc
