// The driver file. Words are 16-bit little-endian; offsets count from the
// first byte of the file, which is also how the loaded image is indexed.
//
//   0x00  size of the whole file, header included
//   0x02  kind (DriverKind)
//   0x04  interface version, kInterfaceVersion
//   0x06  offset of the initialisation entry
//   0x08  56 bytes not used by the loader
//   0x40  data words: text display columns (0x40) and rows (0x42);
//         graphics 19 parameter bytes 0x40..0x52, 0x52 non-zero = shared screen
//   ....  the initialisation entry: the NUL-terminated name of the built-in
//         backend that this file selects
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace clc {

enum class DriverKind : uint16_t { TextDisplay = 0, Graphics = 1, Keyboard = 2, Printer = 3 };
inline constexpr int kDriverKinds = 4;

inline constexpr size_t kHeaderSize = 64;
inline constexpr uint16_t kInterfaceVersion = 1;
inline constexpr size_t kSizeField = 0x00;
inline constexpr size_t kKindField = 0x02;
inline constexpr size_t kVersionField = 0x04;
inline constexpr size_t kInitEntryField = 0x06;

inline constexpr size_t kColumnsWord = 0x40;
inline constexpr size_t kRowsWord = 0x42;
inline constexpr size_t kGraphicsParams = 0x40;
inline constexpr size_t kGraphicsParamCount = 19;
inline constexpr size_t kSharedScreenByte = 0x52;
// The graphics parameters that the backends read: the frame's size in
// device units, the line height, character width, small unit and aspect.
inline constexpr size_t kGraphWidthWord = 0x40;
inline constexpr size_t kGraphHeightWord = 0x42;
inline constexpr size_t kLineHeightWord = 0x44;
inline constexpr size_t kCharWidthWord = 0x48;
inline constexpr size_t kSmallUnitWord = 0x4A;
inline constexpr size_t kAspectWord = 0x50;

// "TD.DRV", "GD.DRV", "KB.DRV", "PR.DRV".
const char* driver_file_name(DriverKind kind);

// Bytes of data words the kind carries at 0x40 (4, 19, 0, 0).
size_t driver_data_size(DriverKind kind);

// Checked readers over an image: nothing when the field lies outside it.
std::optional<uint16_t> image_word(std::span<const uint8_t> image, size_t offset);
std::optional<std::string_view> image_name(std::span<const uint8_t> image, size_t offset);
void set_image_word(std::span<uint8_t> image, size_t offset, uint16_t value);

// A complete driver file: header, `data` (driver_data_size bytes), backend name.
std::vector<uint8_t> build_driver_file(DriverKind kind, std::span<const uint8_t> data, std::string_view backend);

// Writes TD.DRV (terminal, 0 x 0: the terminal's size), KB.DRV (terminal),
// PR.DRV (the printer backend named, "file" unless told) and GD.DRV (the
// graphics backend named, "none", "terminal" or "png", with its parameters)
// into `dir`, creating it if needed. Returns an empty string, or what went
// wrong.
std::string write_standard_driver_files(const std::filesystem::path& dir, std::string_view printer = "file",
                                        std::string_view graphics = "none");

}  // namespace clc
