/*
 * Reads the help file through a single record buffer, with its own file and position, so the main
 * file is undisturbed. The drive is fixed once by prepare_help_file and used at each help_open.
 * Reading then runs on from record to record, starting at the beginning or wherever help_seek last
 * went.
 */
#include "files/help_file.h"

#include <array>
#include <string>

#include "files/disk_failures.h"
#include "files/file_names.h"
#include "platform/host_drives.h"
#include "platform/host_files.h"
#include "platform/program_files.h"

namespace clc {
namespace {

struct HelpFile {
    int drive = kStartDrive;
    HostFile file;
    std::array<uint8_t, kRecordSize> buffer{};
    // An index of kRecordSize means the buffer is used up, so the next byte read loads a record.
    int index = kRecordSize;
    uint32_t next_record = 0;
};

HelpFile g_help;

void read_record(uint32_t record) {
    int got = 0;
    HostStatus status = host_read_record_at(g_help.file, record, g_help.buffer, got);
    if (status != HostStatus::Ok) report_file_failure(FileOp::HelpRead, status);
    // An empty read means the offset lies past the end. NotFound is no device failure, so the help
    // message is the one shown.
    if (got == 0) report_file_failure(FileOp::HelpRead, HostStatus::NotFound);
    g_help.next_record = record + 1;
}

// A help file the user did not put on the drive comes from beside the
// program or where it is installed.
HostStatus open_installed_help(const std::string& name, HostFile& opened) {
    return open_program_file(name, program_folders(), opened);
}

}  // namespace

void prepare_help_file() {
    g_help = {};
    g_help.drive = host_current_drive();
}

bool help_open() {
    const std::string host_name = std::string(kProductStem) + ".HLP";
    HostFile opened;
    HostStatus status = host_open_file(g_help.drive, *dos_name_of(host_name), opened);
    report_device_failure(status);
    // Only a missing file leads to the installed copy; a device failure has already been reported.
    if (status == HostStatus::NotFound) status = open_installed_help(host_name, opened);
    g_help.file = std::move(opened);
    g_help.index = kRecordSize;
    g_help.next_record = 0;
    return status == HostStatus::Ok;
}

void help_close() { g_help.file.close(); }

void help_seek(uint32_t offset) {
    read_record(offset / kRecordSize);
    // Offset 300 loads record 2 and starts at byte 44; after byte 127 reading goes on with record
    // 3.
    g_help.index = static_cast<int>(offset % kRecordSize);
}

uint8_t help_read_byte() {
    if (g_help.index == kRecordSize) {
        read_record(g_help.next_record);
        g_help.index = 0;
    }
    return g_help.buffer[g_help.index++];
}

void help_read_bytes(std::span<uint8_t> destination) {
    for (uint8_t& b : destination) b = help_read_byte();
}

}  // namespace clc
