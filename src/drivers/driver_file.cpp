#include "drivers/driver_file.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace clc {
namespace {

struct KindInfo {
    const char* file_name;
    size_t data_size;
    const char* standard_backend;
};

// Indexed by DriverKind.
constexpr std::array<KindInfo, kDriverKinds> kKinds = {{
    {"TD.DRV", 4, "terminal"},
    {"GD.DRV", kGraphicsParamCount, "none"},
    {"KB.DRV", 0, "terminal"},
    {"PR.DRV", 0, "file"},   // or the backend asked for
}};

const KindInfo& info(DriverKind kind) { return kKinds[static_cast<size_t>(kind)]; }

}  // namespace

const char* driver_file_name(DriverKind kind) { return info(kind).file_name; }

size_t driver_data_size(DriverKind kind) { return info(kind).data_size; }

std::optional<uint16_t> image_word(std::span<const uint8_t> image, size_t offset) {
    if (offset + 2 > image.size()) return std::nullopt;
    return static_cast<uint16_t>(image[offset] | image[offset + 1] << 8);
}

std::optional<std::string_view> image_name(std::span<const uint8_t> image, size_t offset) {
    if (offset >= image.size()) return std::nullopt;
    const auto* start = reinterpret_cast<const char*>(image.data() + offset);
    const void* end = std::memchr(start, 0, image.size() - offset);
    if (end == nullptr) return std::nullopt;
    return std::string_view(start, static_cast<const char*>(end) - start);
}

void set_image_word(std::span<uint8_t> image, size_t offset, uint16_t value) {
    image[offset] = static_cast<uint8_t>(value);
    image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::vector<uint8_t> build_driver_file(DriverKind kind, std::span<const uint8_t> data, std::string_view backend) {
    const size_t init_entry = kHeaderSize + data.size();
    std::vector<uint8_t> file(init_entry + backend.size() + 1, 0);
    set_image_word(file, kSizeField, static_cast<uint16_t>(file.size()));
    set_image_word(file, kKindField, static_cast<uint16_t>(kind));
    set_image_word(file, kVersionField, kInterfaceVersion);
    set_image_word(file, kInitEntryField, static_cast<uint16_t>(init_entry));
    std::copy(data.begin(), data.end(), file.begin() + kHeaderSize);
    std::copy(backend.begin(), backend.end(), file.begin() + init_entry);
    return file;
}

std::string write_standard_driver_files(const std::filesystem::path& dir, std::string_view printer) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return dir.string() + ": " + ec.message();
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const auto kind = static_cast<DriverKind>(k);
        // All data words 0: a terminal-sized screen, graphics parameters unused.
        const std::vector<uint8_t> data(driver_data_size(kind), 0);
        const std::string_view backend = kind == DriverKind::Printer ? printer : kKinds[k].standard_backend;
        const auto file = build_driver_file(kind, data, backend);
        const auto path = dir / kKinds[k].file_name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        out.close();
        if (!out) return path.string() + ": cannot write the file";
    }
    return {};
}

}  // namespace clc
