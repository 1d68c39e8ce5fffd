// Runs the whole program in-process on the virtual screen, in a fresh
// directory holding the standard driver files.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/driver_file.h"
#include "frame/batch_run.h"

namespace clc::testing {

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("clc-batch-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_EQ(write_standard_driver_files(dir_), "");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The printed screens (and dump) of one run.
    std::string run(const std::string& keys, bool dump = false, int columns = 80, int rows = 25) {
        BatchOptions options;
        options.directory = dir_.string();
        options.keys = keys;
        options.dump = dump;
        options.columns = columns;
        options.rows = rows;
        std::ostringstream out, errors;
        status_ = run_batch(options, out, errors);
        errors_ = errors.str();
        return out.str();
    }

    // Row `row` of the last screen printed in `output`.
    static std::string screen_row(const std::string& output, int row) {
        const auto start = output.rfind("--- ");
        std::istringstream lines(output.substr(start));
        std::string line;
        std::getline(lines, line);
        for (int i = 0; i <= row && std::getline(lines, line);) {
            if (i++ == row) return line;
        }
        return {};
    }

    std::filesystem::path dir_;
    int status_ = -1;
    std::string errors_;
};

// The keys that dismiss the sign-on box and the missing-configuration message.
inline const std::string kPastStartup = "x~";

}  // namespace clc::testing
