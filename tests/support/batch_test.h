// The whole program in-process as clc-batch runs it: the virtual screen, a key
// script, and a fresh directory holding the standard driver files; what it
// printed, read back as screen rows and cell listing lines.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/driver_file.h"
#include "app/batch_run.h"
#include "support/temp_dir.h"

namespace clc::test {

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(write_standard_driver_files(dir_.path()), ""); }

    // The printed screens (and dump) of one run.
    std::string run(const std::string& keys, bool dump = false, int columns = 80, int rows = 25) {
        BatchOptions options;
        options.directory = dir_.path().string();
        options.keys = keys;
        options.dump = dump;
        options.detail = detail_;
        options.columns = columns;
        options.rows = rows;
        columns_ = columns;
        rows_ = rows;
        std::ostringstream out, errors;
        status_ = run_batch(options, out, errors);
        errors_ = errors.str();
        return out.str();
    }

    // Row `row` of the last screen printed in `output`.
    static std::string screen_row(const std::string& output, int row) {
        std::istringstream lines(last_screen(output));
        std::string line;
        std::getline(lines, line);
        for (int i = 0; i <= row && std::getline(lines, line);) {
            if (i++ == row) return line;
        }
        return {};
    }

    // The detail block after the last screen of a run with detail_ set:
    // its "+++ beeps N cursor C,R" line, then one line of marks per row.
    std::vector<std::string> detail(const std::string& output) const {
        std::istringstream lines(last_screen(output));
        std::string line;
        for (int i = 0; i <= rows_ && std::getline(lines, line); ++i) {
        }
        std::vector<std::string> block;
        for (int i = 0; i <= rows_ && std::getline(lines, line); ++i) block.push_back(line);
        return block;
    }

    // The lines of the cell listing after the last screen of a run with dump
    // (and after its detail block, if any).
    std::vector<std::string> listing(const std::string& output) const {
        std::istringstream lines(last_screen(output));
        std::string line;
        std::getline(lines, line);
        for (int i = 0; i < rows_ && std::getline(lines, line); ++i) {
        }
        std::vector<std::string> cells;
        while (std::getline(lines, line)) cells.push_back(line);
        if (detail_ && !cells.empty() && cells.front().starts_with("+++ "))
            cells.erase(cells.begin(), cells.begin() + std::min<size_t>(cells.size(), rows_ + 1));
        return cells;
    }

    TempDir dir_;
    bool detail_ = false;   // runs print the detail block after each screen
    int status_ = -1;
    std::string errors_;
    int columns_ = 80;   // the screen of the last run
    int rows_ = 25;

private:
    // From the caption line of the last screen on.
    static std::string last_screen(const std::string& output) { return output.substr(output.rfind("--- ")); }
};

// The keys that dismiss the sign-on box and the missing-configuration message.
inline const std::string kPastStartup = "x~";

}  // namespace clc::test
