// The printer that hands each finished job to the system's print spooler:
// the bytes of a job are kept until the program ends it (or opens the next
// job, or closes the printer), then `lp` (else `lpr`), found on PATH, reads
// them from a temporary file. The command line is fixed; nothing of the
// worksheet reaches it. Without a spooler on PATH every byte is refused,
// which the program reports as a printer error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/backends.h"

extern char** environ;

namespace clc {
namespace {

constexpr std::array<const char*, 2> kSpoolers = {"lp", "lpr"};

struct SpoolerPrinter {
    std::optional<std::string> spooler;   // its path, found at open
    std::string job;
    bool open = false;
};

SpoolerPrinter g_spooler;

bool is_executable(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

std::optional<std::string> find_spooler() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    for (const char* name : kSpoolers) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const size_t end = std::min(rest.find(':'), rest.size());
            const std::string_view dir = rest.substr(0, end);
            rest.remove_prefix(end == rest.size() ? end : end + 1);
            if (dir.empty()) continue;   // never the current directory
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (is_executable(candidate)) return candidate.string();
        }
    }
    return std::nullopt;
}

// The job goes through a temporary file so that a spooler that stops
// reading early cannot break the program with SIGPIPE.
void submit_job() {
    if (g_spooler.job.empty() || !g_spooler.spooler) {
        g_spooler.job.clear();
        return;
    }
    std::string temp = (std::filesystem::temp_directory_path() / "clc-print-XXXXXX").string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return;
    unlink(temp.c_str());   // the open descriptor keeps it until the spooler is done
    size_t done = 0;
    while (done < g_spooler.job.size()) {
        const ssize_t n = write(fd, g_spooler.job.data() + done, g_spooler.job.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    g_spooler.job.clear();
    if (lseek(fd, 0, SEEK_SET) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
        // The spooler's own messages would break up the screen.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string& program = *g_spooler.spooler;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    close(fd);
}

bool init_driver(const DriverSetup&) { return true; }

void open(int, int) {
    submit_job();   // what a job abandoned by an error had gathered
    g_spooler.spooler = find_spooler();
    g_spooler.open = true;
}

bool put(uint8_t byte) {
    if (!g_spooler.open || !g_spooler.spooler) return false;
    g_spooler.job += static_cast<char>(byte);
    return true;
}

void end_job() { submit_job(); }

void close() {
    submit_job();
    g_spooler = {};
}

}  // namespace

const PrinterOps kSpoolerPrinter = {
    .init_driver = init_driver,
    .open = open,
    .put_raw = put,
    .put_char = put,
    .close = close,
    .end_job = end_job,
};

}  // namespace clc
