// A fresh host directory for one test, removed with everything in it.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace clc::test {

// Copying is deleted below because two objects holding one path would both remove it, the first
// destructor taking the files away from the other.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // is copied to path_ only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "clc-test-XXXXXX").string();
        // Without it every name below would land in the working directory.
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor; what could not be removed stays on disk.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // An absolute name replaces path_ in the join, so names must be relative to stay inside the
    // directory.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    void write(const std::string& name, std::string_view bytes) const {
        // Makes the missing parents, so "sub/a.txt" can be written without calling make_dir first.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::string& name, std::span<const uint8_t> bytes) const {
        write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        // A file that cannot be opened reads as "", the same as an empty one; use exists() to tell
        // them apart.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void make_dir(const std::string& name) const { std::filesystem::create_directories(path_ / name); }
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    bool exists(const std::string& name) const { return std::filesystem::exists(std::filesystem::symlink_status(path_ / name)); }

    // Host names in the directory, sorted.
    std::string listing(const std::string& dir = "") const {
        // directory_iterator gives no fixed order, hence the sort. Entries "b" and "a" give "a b",
        // and an empty directory gives "".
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

}  // namespace clc::test
