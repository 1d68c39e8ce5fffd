// Opening the program's own files by host path: driver files, the drive
// map, the configuration beside the program, the printer's output file.
// Only regular files are opened, never blocking on a FIFO or a device, and
// never through a link that leads out of the folder they are looked up in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "platform/host_status.h"

namespace clc {

// The files the program reads whole (driver files, whose size field is
// 16-bit, the drive map, the configuration) are never longer than this.
inline constexpr size_t kSmallFileLimit = 0x10000;

// The permissions of a file the program creates, narrowed by the umask.
inline constexpr unsigned kNewFileMode = 0666;

enum class OpenMode : uint8_t {
    Read,
    Append,   // writes go to the end; the file is created when missing
};

// Opens a path whose folders are trusted, its last part never followed as a
// link. Whatever is not a regular file (a FIFO, a device, a directory, a
// link swapped in) is NotFound.
HostStatus host_open_regular(const std::string& path, OpenMode mode, HostFile& file);

// Opens the file `name` of `folder`: the exact name, else one that differs
// only in case. A link is followed only to a place inside the folder; one
// that leads out is NotFound, as if the file were not there.
HostStatus host_open_in_folder(std::string_view folder, std::string_view name, OpenMode mode,
                               HostFile& file);

// Reads from the file position to the end of the file, at most limit bytes.
HostStatus host_read_up_to(HostFile& file, size_t limit, std::vector<uint8_t>& bytes);

// Reads from the file position to the end; a file longer than limit is Denied.
HostStatus host_read_whole(HostFile& file, size_t limit, std::vector<uint8_t>& bytes);

// Reads the whole file `name` of `folder`, opened as host_open_in_folder
// does; a file longer than limit is Denied.
HostStatus host_read_small_file(std::string_view folder, std::string_view name, size_t limit,
                                std::vector<uint8_t>& bytes);

}  // namespace clc
