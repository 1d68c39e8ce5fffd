/*
 * Starts the file layer and translates between typed drive-and-directory text and the host's drive
 * indexes, where 0 is A:. Start-up order matters: the main file is reset and the drives are mapped
 * first, because the help file's drive and the start directory are both taken from the drive then
 * current. Later directory changes leave the recorded start directory alone. A refused host
 * request ends in report_file_failure, which does not return.
 */
#include "files/directories.h"

#include <algorithm>
#include <limits>

#include "files/disk_failures.h"
#include "files/file_layer.h"
#include "files/help_file.h"
#include "frame/error.h"
#include "platform/code_page_437.h"
#include "platform/host_clock.h"
#include "platform/host_drives.h"
#include "platform/host_files.h"
#include "platform/host_signals.h"

namespace clc {
namespace {

std::string g_start_directory;

}  // namespace

void start_file_layer(std::string_view root_dir) {
    reset_file_layer();
    host_reset_drives(root_dir);
    host_map_drives_from_file(root_dir);
    host_remove_leftover_outputs();
    ignore_file_size_signal();
    prepare_help_file();
    g_start_directory = get_directory();
}

const std::string& start_directory() { return g_start_directory; }

void set_directory(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return;
    int drive = host_current_drive();
    if (text.size() >= 2 && text[1] == ':') {
        char letter = upper_case(text[0]);
        if (letter < 'A' || letter > kLastDirectoryDrive) report_error(Err::IllegalDiskName);
        drive = letter - 'A';
        // The drive is selected before its directory is tried, so "C:\NONE" with a missing
        // directory still leaves C: selected.
        HostStatus status = host_select_drive(drive);
        if (status != HostStatus::Ok) report_file_failure(FileOp::ChangeDirectory, status);
        text.remove_prefix(2);
    }
    HostStatus status = host_change_directory(drive, text);
    if (status != HostStatus::Ok) report_file_failure(FileOp::ChangeDirectory, status);
}

std::string get_directory() {
    int drive = host_current_drive();
    std::string text(1, static_cast<char>('A' + drive));
    return text + ":\\" + host_current_directory(drive);
}

uint32_t free_disk_space() {
    uint64_t bytes = 0;
    HostStatus status = host_free_space(host_current_drive(), bytes);
    if (status != HostStatus::Ok) report_file_failure(FileOp::FreeSpace, status);
    // Clamped before narrowing: 5 GiB free would otherwise wrap round to 1 GiB.
    return static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max()));
}

CalendarDate get_date() {
    HostDate today = host_today();
    // Years count from 1900, so 2024 is passed on as 124.
    return {today.year - 1900, today.month, today.day};
}

}  // namespace clc
