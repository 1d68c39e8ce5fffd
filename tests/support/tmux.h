// A tmux server of the test's own, to run a program in a real terminal, and
// polling for what the terminal shows. Skip such tests where tmux is missing.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace clc::test {

// What a shell command wrote on standard output.
inline std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline bool tmux_installed() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// Commands to a server on a socket of this process, so that parallel test
// runs and the user's own sessions are left alone.
class TmuxServer {
public:
    explicit TmuxServer(const std::string& name) : socket_(name + "-" + std::to_string(getpid())) {}

    // One tmux command: what it printed, its messages included.
    std::string operator()(const std::string& args) const {
        return output_of("TERM=xterm tmux -L " + socket_ + " " + args + " 2>&1");
    }

private:
    std::string socket_;
};

// Polls until done() holds, for `limit` at most.
template <typename Condition>
bool wait_until(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

}  // namespace clc::test
