// The whole program in-process, driven through the File menu: keys typed
// after start-up, the screen and the cell listing that come of them, and
// the host files of the start directory (drives A: to C:). Without a
// configuration file start-up ends on B:\.
#pragma once
#include <string>

#include "support/batch_test.h"

namespace clc::testing {

using test::BatchTest;
using test::kPastStartup;

class FileCommandTest : public BatchTest {
protected:
    // The keys after the sign-on box and the start-up message.
    std::string type(const std::string& keys, bool dump = false) { return run(kPastStartup + keys, dump); }

    // The cell listing of a run with dump.
    std::string dump_of(const std::string& out) const {
        std::string cells;
        for (const std::string& line : listing(out)) cells += line + "\n";
        return cells;
    }

    std::string message(const std::string& out) const { return screen_row(out, rows_ - 1); }

    void write_file(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }
    std::string read_file(const std::string& name) const { return dir_.read(name); }
    bool exists(const std::string& name) const { return dir_.exists(name); }
};

}  // namespace clc::testing
