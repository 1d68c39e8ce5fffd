/*
 * Builds driver files in memory, reads their fields back with bounds checks, and writes the four
 * standard ones to a folder. One table gives each kind its file name and data size, another the
 * parameters of each graphics backend; write_standard_driver_files draws on both and leaves the
 * layout to build_driver_file. Offsets are file offsets throughout, so readers and writers share
 * the same constants.
 */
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

// The enumerator's value is the index, so kKinds must keep the order of DriverKind.
const KindInfo& info(DriverKind kind) { return kKinds[static_cast<size_t>(kind)]; }

// The graphics parameters of each backend a GD.DRV may name. The terminal's
// device unit is a braille dot (2 across and 4 down a character cell), and
// its size 0 x 0 is the screen's; the PNG's is a pixel of a 960 x 720 image.
struct GraphicsChoice {
    std::string_view backend;
    uint16_t width, height, line_height, char_width, small_unit, aspect;
    bool shared_screen;
};

constexpr GraphicsChoice kGraphicsChoices[] = {
    {"none", 0, 0, 0, 0, 0, 0, false},
    {"terminal", 0, 0, 4, 2, 2, 256, true},
    {"png", 960, 720, 20, 12, 10, 256, false},
};

// The scratch image includes the 64 header bytes so that file-offset constants can index it; they
// are cut off on return, leaving the 19 bytes 0x40 to 0x52. Words not set here stay 0, and an
// unknown name gives nothing.
std::optional<std::vector<uint8_t>> graphics_parameters(std::string_view backend) {
    for (const GraphicsChoice& c : kGraphicsChoices) {
        if (c.backend != backend) continue;
        std::vector<uint8_t> image(kGraphicsParams + kGraphicsParamCount, 0);
        set_image_word(image, kGraphWidthWord, c.width);
        set_image_word(image, kGraphHeightWord, c.height);
        set_image_word(image, kLineHeightWord, c.line_height);
        set_image_word(image, kCharWidthWord, c.char_width);
        set_image_word(image, kSmallUnitWord, c.small_unit);
        set_image_word(image, kAspectWord, c.aspect);
        image[kSharedScreenByte] = c.shared_screen ? 1 : 0;
        return std::vector<uint8_t>(image.begin() + kGraphicsParams, image.end());
    }
    return std::nullopt;
}

}  // namespace

const char* driver_file_name(DriverKind kind) { return info(kind).file_name; }

size_t driver_data_size(DriverKind kind) { return info(kind).data_size; }

// Low byte first: 0xC0 0x03 reads as 0x03C0, 960. Both bytes must lie inside, so 81 is the last
// good offset in an 83-byte image.
std::optional<uint16_t> image_word(std::span<const uint8_t> image, size_t offset) {
    if (offset + 2 > image.size()) return std::nullopt;
    return static_cast<uint16_t>(image[offset] | image[offset + 1] << 8);
}

// The view points into the image and lasts only as long as its bytes. Testing the offset first
// keeps the subtraction in the search length from wrapping.
std::optional<std::string_view> image_name(std::span<const uint8_t> image, size_t offset) {
    if (offset >= image.size()) return std::nullopt;
    const auto* start = reinterpret_cast<const char*>(image.data() + offset);
    const void* end = std::memchr(start, 0, image.size() - offset);
    if (end == nullptr) return std::nullopt;
    return std::string_view(start, static_cast<const char*>(end) - start);
}

// Makes no bounds check, unlike image_word: the caller must provide two bytes at the offset.
void set_image_word(std::span<uint8_t> image, size_t offset, uint16_t value) {
    image[offset] = static_cast<uint8_t>(value);
    image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The zero fill supplies the name's closing NUL, hence the extra byte. For the text display with
// "terminal" the entry is 64 + 4 = 68 and the size 68 + 8 + 1 = 77. The total must fit the 16-bit
// size field.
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

std::string write_standard_driver_files(const std::filesystem::path& dir, std::string_view printer,
                                        std::string_view graphics) {
    // Looked up before the disk is touched, so an unknown graphics name creates nothing.
    const auto graphics_data = graphics_parameters(graphics);
    if (!graphics_data) return "no graphics backend named " + std::string(graphics);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return dir.string() + ": " + ec.message();
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const auto kind = static_cast<DriverKind>(k);
        // The text display's words 0: a terminal-sized screen.
        const bool is_graphics = kind == DriverKind::Graphics;
        const std::vector<uint8_t> data = is_graphics ? *graphics_data : std::vector<uint8_t>(driver_data_size(kind), 0);
        const std::string_view backend = kind == DriverKind::Printer ? printer
                                         : is_graphics                ? graphics
                                                                      : kKinds[k].standard_backend;
        const auto file = build_driver_file(kind, data, backend);
        const auto path = dir / kKinds[k].file_name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
        // Files written before a failure stay.
        out.close();
        if (!out) return path.string() + ": cannot write the file";
    }
    return {};
}

}  // namespace clc
