/*
 * Runs one host search through two filters: names that cannot be typed are skipped, and refusals
 * become "nothing found". The search position is not kept here, so find_next_file depends on an
 * earlier find_first_file.
 */
#include "files/file_search.h"

#include "files/disk_failures.h"
#include "platform/host_files.h"

namespace clc {
namespace {

// Refusals (an unreadable directory) simply find nothing.
bool deliver(HostStatus status, const DosName& name, std::string& found) {
    report_device_failure(status);
    if (status != HostStatus::Ok) return false;
    // Only a match changes found; the extension is left out.
    found.assign(name.chars.begin(), name.chars.begin() + kNameLength);
    return true;
}

// Host names such as A-B.WKS are valid on disk but refused when typed.
HostStatus skip_untypable(HostStatus status, DosName& name) {
    while (status == HostStatus::Ok && !can_be_typed(name)) status = host_find_next(name);
    return status;
}

}  // namespace

bool find_first_file(FileKind kind, std::string_view pattern, std::string& found) {
    FileName file = build_file_name(kind, pattern);
    DosName name;
    // name is passed by reference throughout, so deliver sees the name on which the skipping
    // stopped.
    return deliver(skip_untypable(host_find_first(drive_of(file), file.name, name), name), name, found);
}

bool find_next_file(std::string& found) {
    DosName name;
    return deliver(skip_untypable(host_find_next(name), name), name, found);
}

std::vector<std::string> gather_file_list(FileKind kind) {
    std::vector<std::string> names;
    std::string found;
    // The limit is tested after the next search, so with 257 matches the last is found but not
    // listed.
    for (bool more = find_first_file(kind, "*", found); more && names.size() < kMaxListedFiles;
         more = find_next_file(found))
        names.push_back(found);
    return names;
}

}  // namespace clc
