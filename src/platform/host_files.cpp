/*
 * Finds host files by 8.3 name in a drive's current directory and moves their data through system
 * calls, reporting failures as HostStatus. Opening, deleting and searching share the listing made
 * by list_files. An output starts in host_create_output, is filled by host_write_records and must
 * end in host_commit_output or host_discard_output, since destroying a HostOutput closes its
 * descriptor but leaves the hidden file. Requests that hold a BreakWatch ask it at the end, so an
 * interrupt shows as Break once the host calls are done. The pending search and the transfer
 * counts are shared by the whole process.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/host_directory.h"
#include "platform/host_drives.h"
#include "platform/host_open.h"
#include "platform/host_signals.h"

namespace clc {
namespace {

// Masks the file type out of st_mode: 0100640 & 07777 leaves 0640, a value fchmod can take.
constexpr mode_t kPermissionBits = 07777;
constexpr int kTempAttempts = 100;

// `next` indexes the first match not yet handed out, so the search is used up when it equals
// matches.size().
struct Search {
    std::vector<HostEntry> matches;
    size_t next = 0;
};

// There is one search for the process: a new host_find_first drops whatever an earlier one had
// left.
Search g_search;

// Only Ok turns into Break; a real failure keeps its status even if a signal came as well. Callers
// pass the work as the `status` argument, so it has finished before fired() is asked.
HostStatus after(const BreakWatch& watch, HostStatus status) {
    return status == HostStatus::Ok && watch.fired() ? HostStatus::Break : status;
}

HostStatus list_files(int drive, const DosName& pattern, std::vector<HostEntry>& entries) {
    std::string dir;
    HostStatus status = host_current_host_directory(drive, dir);
    if (status != HostStatus::Ok) return status;
    return host_list_entries(drive, dir, pattern, EntryKind::File, entries);
}

// Reads whole records at the file position or at offset (when >= 0): one
// request, repeated only to complete a record that came short, so that a
// record is zero-filled only where the file ends.
HostStatus read_into(HostFile& file, std::span<uint8_t> into, off_t offset, size_t& got) {
    got = 0;
    HostStatus status = HostStatus::Ok;
    // An empty span makes no request and leaves got at 0.
    while (got < into.size()) {
        ++g_host_transfers.reads;
        // pread leaves the file position alone, so reading by record number does not disturb
        // sequential reading. Adding got continues a short read where it stopped.
        const ssize_t n = offset < 0 ? read(file.fd(), into.data() + got, into.size() - got)
                                     : pread(file.fd(), into.data() + got, into.size() - got, offset + off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = status_from_errno(errno);
            break;
        }
        if (n == 0) break;
        got += size_t(n);
        // Stops at the first record boundary even if the block has room. With a 4096-byte block, a
        // read of 1000 bytes ends inside a record (1000 % 128 = 104) and is repeated; 24 more make
        // 1024, and 8 whole records are returned.
        if (got % kRecordSize == 0) break;
    }
    // Clears up to the end of the record in which the data stopped: with got = 300 and a block of
    // 512, zeros_end is 2 * 128 + 128 = 384, so 84 bytes are cleared. When got is already a
    // multiple of 128, the following record is cleared if the block has one; the minimum keeps a
    // full block from being overrun.
    const size_t zeros_end = std::min(into.size(), got / kRecordSize * kRecordSize + kRecordSize);
    std::memset(into.data() + got, 0, zeros_end - got);
    return status;
}

HostStatus read_record(HostFile& file, Record record, off_t offset, int& got) {
    size_t bytes = 0;
    const HostStatus status = read_into(file, record, offset, bytes);
    got = static_cast<int>(bytes);
    return status;
}

// Replacing and deleting need write permission only on the folder, so a file's own read-only mode
// has to be asked for separately. access follows links, so a link answers for its target.
bool writable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

// The hidden file, ".clc-PID-N.tmp": no 8.3 name, so no listing shows it,
// and the pid tells whether the process that writes it still runs.
constexpr std::string_view kTempPrefix = ".clc-";
constexpr std::string_view kTempSuffix = ".tmp";

bool all_digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The pid in a hidden file's name, or 0 for any other name.
pid_t temp_owner(std::string_view name) {
    if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return 0;
    // The prefix ends in '-' and the suffix starts with '.', so the two cannot overlap and the
    // length cannot wrap below zero. ".clc-412-7.tmp" leaves "412-7", whose part before the dash
    // gives 412.
    name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
    size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash > 9) return 0;   // 9 digits are more than any pid has
    // An empty part fails all_digits, so stol gets one to nine digits and cannot throw.
    if (!all_digits(name.substr(0, dash)) || !all_digits(name.substr(dash + 1))) return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but belongs
// to another user.
bool process_runs(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// A save cut off (the process killed) leaves its hidden file behind. Only
// our own regular files of processes that no longer run are removed.
void remove_leftover_outputs(const std::string& dir) {
    FolderListing listing;
    if (host_list_folder(dir, listing) != HostStatus::Ok) return;
    for (const FolderName& d : listing.names()) {
        pid_t pid = temp_owner(d.name);
        // 0 marks a name that is not a hidden file's, and must not reach kill, where it would mean
        // the whole process group. This process counts as running, so its other unfinished outputs
        // keep their files.
        if (pid <= 0 || process_runs(pid)) continue;
        std::string path = host_child_path(dir, d.name);
        struct stat st;
        // lstat looks at the entry itself, so a link bearing such a name is not taken for a
        // regular file.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) unlink(path.c_str());
    }
}

constexpr uint64_t kFileSystemMargin = 1 << 20;

// Takes the smaller of the process's file-size limit and the free space less 1 MiB. With 5 MiB
// free and no limit the room is 4 MiB; with 1 MiB free or less it is 0, as the comparison keeps
// the subtraction from wrapping. If neither value can be had, the room stays UINT64_MAX.
uint64_t output_room(int fd) {
    uint64_t room = UINT64_MAX;
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) room = limit.rlim_cur;
    struct statvfs fs;
    if (fstatvfs(fd, &fs) == 0) {
        const uint64_t free_bytes = uint64_t(fs.f_bavail) * fs.f_frsize;
        room = std::min(room, free_bytes > kFileSystemMargin ? free_bytes - kFileSystemMargin : 0);
    }
    return room;
}

// The counter outlives the call, so several outputs of one process get different names. `output`
// is changed only on success.
HostStatus create_temp(const std::string& dir, HostOutput& output) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        std::string name = std::string(kTempPrefix) + std::to_string(getpid()) + "-" + std::to_string(++counter) +
                           std::string(kTempSuffix);
        std::string path = host_child_path(dir, name);
        // O_EXCL makes open fail on a name that exists instead of writing into that file; EEXIST
        // then leads to the next number, and any other error ends the attempts.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) {
            output.file = HostFile(fd);
            output.temp_path = std::move(path);
            return HostStatus::Ok;
        }
        if (errno != EEXIST) return status_from_errno(errno);
    }
    return HostStatus::Denied;
}

}  // namespace

// read_into and host_write_records add one before each call, so an attempt cut short by a signal
// counts too.
HostTransferCounts g_host_transfers;

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    // Without this test, moving a file onto itself would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int HostFile::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

HostStatus HostFile::close() {
    if (fd_ < 0) return HostStatus::Ok;
    // The member is emptied before the host call, so the destructor cannot close the same number
    // again after it may have been given to another file.
    int fd = release();
    return ::close(fd) == 0 ? HostStatus::Ok : status_from_errno(errno);
}

HostStatus host_open_file(int drive, const DosName& name, HostFile& file) {
    BreakWatch watch;
    std::vector<HostEntry> entries;
    HostStatus status = list_files(drive, name, entries);
    if (status != HostStatus::Ok) return status;
    if (entries.empty()) return HostStatus::NotFound;
    // The path is fully resolved, so a link swapped in since the listing is refused.
    HostFile opened;
    status = after(watch, host_open_regular(entries.front().real_path, OpenMode::Read, opened));
    // The caller's file is replaced only on success; after Break the new descriptor closes with
    // `opened`.
    if (status == HostStatus::Ok) file = std::move(opened);
    return status;
}

HostStatus host_read_record(HostFile& file, Record record, int& got) {
    BreakWatch watch;
    return after(watch, read_record(file, record, -1, got));
}

HostStatus host_read_records(HostFile& file, std::span<uint8_t> block, size_t& got) {
    BreakWatch watch;
    return after(watch, read_into(file, block, -1, got));
}

HostStatus host_read_record_at(HostFile& file, uint32_t n, Record record, int& got) {
    BreakWatch watch;
    // The widening comes before the multiplication, which could overflow 32 bits: record 40000000
    // starts at byte 5120000000.
    return after(watch, read_record(file, record, static_cast<off_t>(n) * kRecordSize, got));
}

HostStatus host_create_output(int drive, const DosName& name, HostOutput& output) {
    BreakWatch watch;
    std::string file_name = host_name_for(name);
    if (file_name.empty()) return HostStatus::Denied;
    std::string dir;
    HostStatus status = host_current_host_directory(drive, dir);
    if (status != HostStatus::Ok) return status;
    std::vector<HostEntry> existing;
    status = host_list_entries(drive, dir, name, EntryKind::File, existing);
    if (status != HostStatus::Ok) return status;
    std::string final_path;
    struct stat old {};
    bool replacing = !existing.empty();
    if (replacing) {
        if (!writable(existing.front().real_path)) return HostStatus::Denied;
        if (stat(existing.front().real_path.c_str(), &old) != 0) return status_from_errno(errno);
        // The target is named by its entry in the folder, not by real_path, because the later
        // rename acts on that entry.
        final_path = host_child_path(dir, existing.front().host_name);
    } else {
        // Something that is not a file may hold the name (a directory, or a
        // link leading out of the drive): refuse rather than replace it.
        final_path = host_child_path(dir, file_name);
        struct stat other;
        if (lstat(final_path.c_str(), &other) == 0) return HostStatus::Denied;
    }
    remove_leftover_outputs(dir);
    HostOutput started;
    status = create_temp(dir, started);
    if (status != HostStatus::Ok) return status;
    // open narrowed the mode by the umask, so the old file's permissions have to be set
    // explicitly.
    if (replacing) fchmod(started.file.fd(), old.st_mode & kPermissionBits);
    started.room = output_room(started.file.fd());
    started.final_path = std::move(final_path);
    status = after(watch, HostStatus::Ok);
    if (status != HostStatus::Ok) {
        // `started` already owns a hidden file here, which would stay behind if it were merely
        // destroyed.
        host_discard_output(started);
        return status;
    }
    output = std::move(started);
    return HostStatus::Ok;
}

void host_remove_leftover_outputs() {
    // A:, B: and C: start in one folder: each folder is looked through once.
    std::vector<std::string> folders;
    for (int drive = 0; drive < kDriveCount; ++drive) {
        std::string dir;
        if (host_current_host_directory(drive, dir) != HostStatus::Ok) continue;
        if (std::find(folders.begin(), folders.end(), dir) != folders.end()) continue;
        remove_leftover_outputs(dir);
        folders.push_back(std::move(dir));
    }
}

HostStatus host_write_record(HostOutput& output, std::span<const uint8_t, kRecordSize> record) {
    return host_write_records(output, record);
}

HostStatus host_write_records(HostOutput& output, std::span<const uint8_t> bytes) {
    BreakWatch watch;
    size_t done = 0;
    while (done < bytes.size()) {
        ++g_host_transfers.writes;
        ssize_t n = write(output.file.fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Bytes already written stay in the hidden file; the caller still owns the output and has
        // to discard it.
        if (n < 0) return status_from_errno(errno);
        done += static_cast<size_t>(n);
    }
    return after(watch, HostStatus::Ok);
}

// The order matters: the data is flushed and the descriptor closed before the rename, so the old
// file is not given up until both have succeeded. The first failure is the one reported. The
// output is emptied either way, so a later host_discard_output does nothing.
HostStatus host_commit_output(HostOutput& output) {
    HostStatus status = HostStatus::Ok;
    if (fsync(output.file.fd()) != 0) status = status_from_errno(errno);
    HostStatus closed = output.file.close();
    if (status == HostStatus::Ok) status = closed;
    if (status == HostStatus::Ok && rename(output.temp_path.c_str(), output.final_path.c_str()) != 0)
        status = status_from_errno(errno);
    if (status != HostStatus::Ok) unlink(output.temp_path.c_str());
    output = {};
    return status;
}

void host_discard_output(HostOutput& output) {
    if (!output.temp_path.empty()) {
        output.file.close();
        unlink(output.temp_path.c_str());
    }
    output = {};
}

// Holds no BreakWatch, so an interrupt is not reported as Break, and its writes are not added to
// g_host_transfers.
HostStatus host_replace_file(std::string_view folder, std::string_view name, std::span<const uint8_t> bytes) {
    char* real = realpath(std::string(folder).c_str(), nullptr);
    if (real == nullptr) return status_from_errno(errno);
    const std::string dir = real;
    std::free(real);
    HostOutput output;
    output.final_path = host_child_path(dir, name);
    struct stat old {};
    const bool replacing = lstat(output.final_path.c_str(), &old) == 0;
    if (replacing && (!S_ISREG(old.st_mode) || !writable(output.final_path))) return HostStatus::Denied;
    remove_leftover_outputs(dir);
    std::string final_path = std::move(output.final_path);
    HostStatus status = create_temp(dir, output);
    if (status != HostStatus::Ok) return status;
    output.final_path = std::move(final_path);
    if (replacing) fchmod(output.file.fd(), old.st_mode & kPermissionBits);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(output.file.fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = status_from_errno(errno);
            host_discard_output(output);
            return status;
        }
        done += size_t(n);
    }
    return host_commit_output(output);
}

HostStatus host_delete_files(int drive, const DosName& pattern) {
    BreakWatch watch;
    std::vector<HostEntry> entries;
    HostStatus status = list_files(drive, pattern, entries);
    if (status != HostStatus::Ok) return status;
    if (entries.empty()) return HostStatus::NotFound;
    std::string dir;
    status = host_current_host_directory(drive, dir);
    if (status != HostStatus::Ok) return status;
    // The loop ends at the first failure, and files deleted before it stay deleted. An interrupt
    // does not stop it; Break is reported after the last file.
    for (const HostEntry& e : entries) {
        if (!writable(e.real_path)) return HostStatus::Denied;
        // The entry itself goes, not the file a link points to.
        if (unlink(host_child_path(dir, e.host_name).c_str()) != 0) return status_from_errno(errno);
    }
    return after(watch, HostStatus::Ok);
}

HostStatus host_find_first(int drive, const DosName& pattern, DosName& found) {
    BreakWatch watch;
    g_search = {};
    HostStatus status = list_files(drive, pattern, g_search.matches);
    if (status != HostStatus::Ok) return status;
    status = after(watch, HostStatus::Ok);
    return status == HostStatus::Ok ? host_find_next(found) : status;
}

HostStatus host_find_next(DosName& found) {
    // At the end `found` is left as it was, and further calls keep giving NotFound.
    if (g_search.next >= g_search.matches.size()) return HostStatus::NotFound;
    found = g_search.matches[g_search.next++].name;
    return HostStatus::Ok;
}

}  // namespace clc
