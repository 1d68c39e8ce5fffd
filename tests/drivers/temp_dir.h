// A fresh directory for one test, removed afterwards.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace clc {

// Owns its folder: the destructor deletes the whole tree, so copying is disabled to keep a second
// object from deleting it too.
struct TempDir {
    std::filesystem::path path;

    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "clc-drivers-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Replaces an existing file; a subfolder in name must already exist.
    void write(const std::string& name, std::span<const uint8_t> bytes) const {
        std::ofstream out(path / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A missing file reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace clc
