#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/host_directory.h"
#include "platform/host_drives.h"
#include "platform/host_signals.h"

namespace clc {
namespace {

constexpr mode_t kNewFileMode = 0666;   // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;
constexpr int kTempAttempts = 100;

struct Search {
    std::vector<HostEntry> matches;
    size_t next = 0;
};

Search g_search;

HostStatus after(const BreakWatch& watch, HostStatus status) {
    return status == HostStatus::Ok && watch.fired() ? HostStatus::Break : status;
}

HostStatus list_files(int drive, const DosName& pattern, std::vector<HostEntry>& entries) {
    std::string dir;
    HostStatus status = host_current_host_directory(drive, dir);
    if (status != HostStatus::Ok) return status;
    return host_list_entries(drive, dir, pattern, EntryKind::File, entries);
}

// Reads up to one record at the file position or at offset (when >= 0),
// zero-filling the rest.
HostStatus read_into(HostFile& file, Record record, off_t offset, int& got) {
    std::memset(record.data(), 0, record.size());
    got = 0;
    while (got < kRecordSize) {
        ssize_t n = offset < 0 ? read(file.fd(), record.data() + got, kRecordSize - got)
                               : pread(file.fd(), record.data() + got, kRecordSize - got, offset + got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return status_from_errno(errno);
        if (n == 0) break;
        got += static_cast<int>(n);
    }
    return HostStatus::Ok;
}

bool writable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

// The hidden file: its name is no 8.3 name, so no listing shows it.
HostStatus create_temp(const std::string& dir, HostOutput& output) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        std::string name = ".clc-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".tmp";
        std::string path = host_child_path(dir, name);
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

HostFile& HostFile::operator=(HostFile&& other) noexcept {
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
    int fd = open(entries.front().real_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return status_from_errno(errno);
    HostFile opened(fd);
    struct stat st;
    if (fstat(fd, &st) != 0) return status_from_errno(errno);
    if (!S_ISREG(st.st_mode)) return HostStatus::NotFound;
    status = after(watch, HostStatus::Ok);
    if (status == HostStatus::Ok) file = std::move(opened);
    return status;
}

HostStatus host_open_installed_file(const std::string& directory, const DosName& name, HostFile& file) {
    if (directory.empty()) return HostStatus::NotFound;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (dos_name_of(it->path().filename().string()) != name || !it->is_regular_file(ec)) continue;
        int fd = open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return status_from_errno(errno);
        file = HostFile(fd);
        return HostStatus::Ok;
    }
    return HostStatus::NotFound;
}

HostStatus host_read_record(HostFile& file, Record record, int& got) {
    BreakWatch watch;
    return after(watch, read_into(file, record, -1, got));
}

HostStatus host_read_record_at(HostFile& file, uint32_t n, Record record, int& got) {
    BreakWatch watch;
    return after(watch, read_into(file, record, static_cast<off_t>(n) * kRecordSize, got));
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
        final_path = host_child_path(dir, existing.front().host_name);
    } else {
        // Something that is not a file may hold the name (a directory, or a
        // link leading out of the drive): refuse rather than replace it.
        final_path = host_child_path(dir, file_name);
        struct stat other;
        if (lstat(final_path.c_str(), &other) == 0) return HostStatus::Denied;
    }
    HostOutput started;
    status = create_temp(dir, started);
    if (status != HostStatus::Ok) return status;
    if (replacing) fchmod(started.file.fd(), old.st_mode & kPermissionBits);
    started.final_path = std::move(final_path);
    status = after(watch, HostStatus::Ok);
    if (status != HostStatus::Ok) {
        host_discard_output(started);
        return status;
    }
    output = std::move(started);
    return HostStatus::Ok;
}

HostStatus host_write_record(HostOutput& output, std::span<const uint8_t, kRecordSize> record) {
    BreakWatch watch;
    size_t done = 0;
    while (done < record.size()) {
        ssize_t n = write(output.file.fd(), record.data() + done, record.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return status_from_errno(errno);
        done += static_cast<size_t>(n);
    }
    return after(watch, HostStatus::Ok);
}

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

HostStatus host_delete_files(int drive, const DosName& pattern) {
    BreakWatch watch;
    std::vector<HostEntry> entries;
    HostStatus status = list_files(drive, pattern, entries);
    if (status != HostStatus::Ok) return status;
    if (entries.empty()) return HostStatus::NotFound;
    std::string dir;
    status = host_current_host_directory(drive, dir);
    if (status != HostStatus::Ok) return status;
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
    if (g_search.next >= g_search.matches.size()) return HostStatus::NotFound;
    found = g_search.matches[g_search.next++].name;
    return HostStatus::Ok;
}

}  // namespace clc
