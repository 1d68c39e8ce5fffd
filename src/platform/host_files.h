// Files in the current directory of a drive, named in 8.3 form, read and
// written in 128-byte records. Output never overwrites in place: it goes to
// a hidden file beside the target, which replaces the target only when the
// output is committed, so a failed output leaves the old file as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_name.h"
#include "platform/host_status.h"

namespace clc {

inline constexpr int kRecordSize = 128;
using Record = std::span<uint8_t, kRecordSize>;

// An open host file; closes itself.
class HostFile {
public:
    HostFile() = default;
    explicit HostFile(int fd) : fd_(fd) {}
    HostFile(HostFile&& other) noexcept : fd_(other.release()) {}
    HostFile& operator=(HostFile&& other) noexcept;
    ~HostFile() { close(); }
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int release();
    // The descriptor is released even when the host reports a failure.
    HostStatus close();

private:
    int fd_ = -1;
};

// A file being written: the hidden file and the entry it will replace.
struct HostOutput {
    HostFile file;
    std::string temp_path;
    std::string final_path;
    // The bytes the file can surely take (its size limit and the free space
    // of its file system, less a margin for the file system's own records):
    // beyond them a write may be refused.
    uint64_t room = UINT64_MAX;
};

// Opens the first file (in search order) of the drive's current directory
// whose name matches; NotFound when none does.
HostStatus host_open_file(int drive, const DosName& name, HostFile& file);

// The next record; got is 0..128 and the rest of the record is zero.
// got 0 means the end of the file.
HostStatus host_read_record(HostFile& file, Record record, int& got);

// The next records, as many whole ones as one host read gives into the
// block (a multiple of 128 bytes): got is a multiple of 128 except where the
// file ends inside a record, whose rest is zero. A failure after some bytes
// keeps them: got counts them and the status tells the failure.
HostStatus host_read_records(HostFile& file, std::span<uint8_t> block, size_t& got);

// Record number n (counted from 0), as host_read_record.
HostStatus host_read_record_at(HostFile& file, uint32_t n, Record record, int& got);

// Starts output to the named file (no wildcards), first removing leftovers
// as host_remove_leftover_outputs does. An existing entry of that
// name must be a file the user may write; the new file keeps its host name
// and permissions, a new one gets the upper-case 8.3 name.
HostStatus host_create_output(int drive, const DosName& name, HostOutput& output);

// Removes the hidden files that outputs of processes no longer running
// left in the current directory of every drive (start-up does this; every
// output does it in its own directory before it starts).
void host_remove_leftover_outputs();

HostStatus host_write_record(HostOutput& output, std::span<const uint8_t, kRecordSize> record);
// Any number of bytes in one host request where the host allows.
HostStatus host_write_records(HostOutput& output, std::span<const uint8_t> bytes);

// The read and write requests made of the host so far, so that a benchmark
// or a test can hold a transfer to a few of them.
struct HostTransferCounts {
    uint64_t reads = 0;
    uint64_t writes = 0;
};
extern HostTransferCounts g_host_transfers;

// Makes the output durable and puts it in place of the old file. On
// failure the hidden file is removed and the old file is untouched.
HostStatus host_commit_output(HostOutput& output);

// Abandons the output: the hidden file goes, the old file stays.
void host_discard_output(HostOutput& output);

// Writes a whole file `name` of a host folder as outputs are written: a
// hidden file beside it that replaces it once complete. What holds the name
// must be a regular file the user may write (never a link).
HostStatus host_replace_file(std::string_view folder, std::string_view name, std::span<const uint8_t> bytes);

// Deletes every file that matches (wildcards allowed); NotFound when none
// does. A read-only file is refused.
HostStatus host_delete_files(int drive, const DosName& pattern);

// Search of the drive's current directory: a snapshot of the matching files
// in 8.3 name order, taken by host_find_first, stepped through by
// host_find_next. NotFound when there is no (further) match.
HostStatus host_find_first(int drive, const DosName& pattern, DosName& found);
HostStatus host_find_next(DosName& found);

}  // namespace clc
