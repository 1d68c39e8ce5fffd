// What a host request can end in. The host layer knows nothing of the
// program's messages; the file layer maps these to its own failure table.
#pragma once
#include <cstdint>

namespace clc {

enum class HostStatus : uint8_t {
    Ok,
    NotFound,         // no such file or directory (or one outside the drive's root)
    Denied,           // the request was refused: permissions, wrong kind of entry, bad name
    NotReady,         // the drive is not mapped to any host directory
    WriteProtected,   // read-only file system
    NoSpace,          // no room left on the device, or over the file-size limit
    IoError,          // the device failed
    NotDisk,          // the unit behind the name is not a disk
    Break,            // an interrupt signal arrived while the request ran
};

// The status for a failed host call's errno.
HostStatus status_from_errno(int error);

}  // namespace clc
