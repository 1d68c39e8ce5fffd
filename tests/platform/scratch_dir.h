// A temporary host directory for a test, removed with everything in it.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace clc::testing {

class ScratchDir {
public:
    // mkdtemp writes the unique part over the six X characters in place, so it needs a writable
    // string and not a temporary or a literal.
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "clc-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The form with an error code does not throw for file system errors, which matters in a
        // destructor: an exception leaving it would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would both own the directory, and the first to go would delete it under the
    // other.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Parent directories are made first, so a name such as sub/a works at once. The stream is a
    // temporary that closes at the end of its statement, so the bytes can be read back right after
    // the call.
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void make_dir(const std::string& name) const { std::filesystem::create_directories(path_ / name); }
    // The link itself is looked at, not its target, so a dangling link counts as existing.
    bool exists(const std::string& name) const { return std::filesystem::exists(std::filesystem::symlink_status(path_ / name)); }

    // Host names in the directory, sorted.
    std::string listing(const std::string& dir = "") const {
        // Directory iteration has no defined order, hence the sort.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_ / dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
        return text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace clc::testing
