/*
 * Turns a host status into a message by two table lookups: first by status alone, then by the
 * operation that failed. The order works because report_error does not return, so a device match
 * never reaches the request table.
 */
#include "files/disk_failures.h"

#include "files/file_layer.h"
#include "frame/error.h"
#include "frame/program_state.h"

namespace clc {
namespace {

struct DeviceFailure {
    HostStatus status;
    Err error;
};

constexpr DeviceFailure kDeviceFailures[] = {
    {HostStatus::NotDisk, Err::SystemError},
    {HostStatus::WriteProtected, Err::WriteProtected},
    {HostStatus::NotReady, Err::DriveNotReady},
    {HostStatus::IoError, Err::DiskError},
    {HostStatus::NoSpace, Err::DiskFull},
    {HostStatus::Break, Err::CtrlBreak},
};

struct RequestFailure {
    FileOp op;
    Err error;
};

constexpr RequestFailure kRequestFailures[] = {
    {FileOp::Open, Err::FileDoesNotExist},
    {FileOp::Create, Err::CannotCreateFile},
    {FileOp::Delete, Err::CannotDeleteFile},
    {FileOp::Close, Err::FileCloseError},
    {FileOp::Read, Err::PartOfFileMissing},
    {FileOp::Write, Err::DiskFull},
    {FileOp::ChangeDirectory, Err::DirectoryMissing},
    {FileOp::FreeSpace, Err::DiskError},
    {FileOp::HelpRead, Err::CannotReadHelp},
};

}  // namespace

bool is_device_failure(HostStatus status) {
    for (const DeviceFailure& f : kDeviceFailures)
        if (f.status == status) return true;
    return false;
}

void report_device_failure(HostStatus status) {
    if (status == HostStatus::NotReady && g_program.quiet_startup) {
        // Cleared before the throw, so quiet start-up swallows a single not-ready drive; the next
        // one is reported.
        g_program.quiet_startup = false;
        close_if_open();
        throw ResumeMainLoop{};
    }
    for (const DeviceFailure& f : kDeviceFailures)
        if (f.status == status) report_error(f.error);
}

void report_file_failure(FileOp op, HostStatus status) {
    // A write that meets NoSpace ends here with DiskFull; an open that meets NotFound comes back
    // and gets FileDoesNotExist from its own row.
    report_device_failure(status);
    for (const RequestFailure& f : kRequestFailures)
        if (f.op == op) report_error(f.error);
    // Every FileOp has a row above; this keeps the noreturn promise for an operation added without
    // one.
    report_error(Err::DiskError);
}

}  // namespace clc
