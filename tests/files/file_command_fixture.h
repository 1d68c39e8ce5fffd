// The whole program in-process, driven through the File menu: keys typed
// after start-up, the screen and the cell listing that come of them, and
// the host files of the start directory (drives A: to C:). Without a
// configuration file start-up ends on B:\.
#pragma once
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "../frame/batch_fixture.h"

namespace clc::testing {

class FileCommandTest : public BatchTest {
protected:
    // The keys after the sign-on box and the start-up message.
    std::string type(const std::string& keys, bool dump = false) { return run(kPastStartup + keys, dump); }

    // The cell listing of a run with dump.
    static std::string dump_of(const std::string& out) {
        std::istringstream lines(out.substr(out.rfind("--- ")));
        std::string line, cells;
        for (int i = 0; i <= kScreenRows && std::getline(lines, line); ++i) {
        }
        while (std::getline(lines, line)) cells += line + "\n";
        return cells;
    }

    static std::string message(const std::string& out) { return screen_row(out, kScreenRows - 1); }

    void write_file(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string read_file(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    static constexpr int kScreenRows = 25;
};

}  // namespace clc::testing
