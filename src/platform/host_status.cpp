/*
 * Translates errno values into HostStatus through a table searched from the top.
 */
#include "platform/host_status.h"

#include <cerrno>

namespace clc {
namespace {

struct ErrnoStatus {
    int error;
    HostStatus status;
};

// Anything not listed is a plain refusal of the one request.
constexpr ErrnoStatus kErrnoStatuses[] = {
    {ENOENT, HostStatus::NotFound},
    {ENOTDIR, HostStatus::NotFound},
    {ELOOP, HostStatus::NotFound},
    {ENAMETOOLONG, HostStatus::NotFound},
    {ENOMEDIUM, HostStatus::NotReady},
    {EROFS, HostStatus::WriteProtected},
    {ENOSPC, HostStatus::NoSpace},
    {EDQUOT, HostStatus::NoSpace},
    {EFBIG, HostStatus::NoSpace},
    {EIO, HostStatus::IoError},
    {ESTALE, HostStatus::IoError},
    {ENXIO, HostStatus::NotDisk},
    {ENODEV, HostStatus::NotDisk},
};

}  // namespace

// Ok is not in the table, so even an errno of 0 comes out as a failure.
HostStatus status_from_errno(int error) {
    for (const ErrnoStatus& e : kErrnoStatuses)
        if (e.error == error) return e.status;
    // EACCES and EPERM, for instance, are not listed and end here as Denied.
    return HostStatus::Denied;
}

}  // namespace clc
