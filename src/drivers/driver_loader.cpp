#include "drivers/driver_loader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <vector>

#include "drivers/backend_registry.h"
#include "drivers/drivers.h"
#include "platform/program_files.h"

namespace clc {

DriverState g_drivers;

namespace {

constexpr uint32_t kParagraph = 16;
constexpr size_t kMaxDriverSize = 0xFFFF;   // the size field is 16-bit

// The loaded images stay for the whole run, as their memory stays taken.
std::array<std::vector<uint8_t>, kDriverKinds> g_images;

// The file's bytes as far as a 16-bit size field can reach; Loaded once
// they are read.
LoadResult read_driver_file(const char* name, const ProgramFolders& folders, std::vector<uint8_t>& bytes) {
    HostFile file;
    if (open_program_file(name, folders, file) != HostStatus::Ok)
        return LoadResult::CannotOpen;
    if (host_read_up_to(file, kMaxDriverSize, bytes) != HostStatus::Ok) return LoadResult::Incomplete;
    return LoadResult::Loaded;
}

bool init_backend(const Backend& b, const DriverSetup& setup) {
    switch (b.kind) {
        case DriverKind::TextDisplay: return b.td->init_driver(setup);
        case DriverKind::Graphics: return b.gd->init_driver(setup);
        case DriverKind::Keyboard: return b.kb->init_driver(setup);
        case DriverKind::Printer: return b.pr->init_driver(setup);
    }
    return false;
}

// What follows a successful load; the image's data words are known present.
void bind(const Backend& b, std::span<const uint8_t> image) {
    switch (b.kind) {
        case DriverKind::TextDisplay:
            g_drivers.td = b.td;
            g_drivers.columns = *image_word(image, kColumnsWord);
            g_drivers.rows = *image_word(image, kRowsWord);
            g_drivers.cells = g_drivers.columns * g_drivers.rows;
            td_init();
            break;
        case DriverKind::Graphics:
            g_drivers.gd = b.gd;
            std::copy_n(image.begin() + kGraphicsParams, kGraphicsParamCount, g_drivers.graphics_params);
            g_drivers.graphics = image[kSharedScreenByte] != 0 ? Graphics::SharedScreen : Graphics::SeparateDisplay;
            break;
        case DriverKind::Keyboard: g_drivers.kb = b.kb; break;
        case DriverKind::Printer: g_drivers.pr = b.pr; break;
    }
}

}  // namespace

LoadResult load_driver(DriverKind kind, uint16_t version, const ProgramFolders& folders) {
    std::vector<uint8_t> bytes;
    LoadResult read = read_driver_file(driver_file_name(kind), folders, bytes);
    if (read != LoadResult::Loaded) return read;

    if (bytes.size() < kHeaderSize) return LoadResult::Incomplete;
    const std::span<const uint8_t> header(bytes.data(), kHeaderSize);
    if (*image_word(header, kKindField) != static_cast<uint16_t>(kind)) return LoadResult::WrongKind;
    if (*image_word(header, kVersionField) != version) return LoadResult::WrongVersion;

    // The header is not kept: its bytes read as 0 so that offsets stay file offsets.
    const size_t size = *image_word(header, kSizeField);
    if (size < kHeaderSize + driver_data_size(kind) || bytes.size() < size) return LoadResult::Incomplete;
    std::vector<uint8_t> image(size, 0);
    std::copy(bytes.begin() + kHeaderSize, bytes.begin() + static_cast<std::ptrdiff_t>(size), image.begin() + kHeaderSize);

    // The initialisation entry must lie in the loaded part and name a backend.
    const size_t init_entry = *image_word(header, kInitEntryField);
    if (init_entry < kHeaderSize) return LoadResult::InitFailed;
    const auto name = image_name(image, init_entry);
    const Backend* backend = name ? find_backend(kind, *name) : nullptr;
    if (backend == nullptr) return LoadResult::InitFailed;
    if (!init_backend(*backend, DriverSetup{image, folders.start_dir.native()})) return LoadResult::InitFailed;

    g_drivers.free_memory_start += static_cast<uint32_t>((size + kParagraph - 1) / kParagraph);
    auto& kept = g_images[static_cast<size_t>(kind)];
    kept = std::move(image);
    bind(*backend, kept);
    return LoadResult::Loaded;
}

bool load_drivers(const ProgramFolders& folders) {
    constexpr DriverKind kOrder[] = {DriverKind::Keyboard, DriverKind::Graphics, DriverKind::Printer, DriverKind::TextDisplay};
    for (DriverKind kind : kOrder) {
        if (load_driver(kind, kInterfaceVersion, folders) == LoadResult::Loaded || kind == DriverKind::Graphics) continue;
        // The screen is not ours: the message goes to standard output, after
        // the drivers already loaded have given the terminal back, so that
        // restoring it does not wipe the message.
        close_drivers();
        std::fputs("Error loading driver\n", stdout);
        std::fflush(stdout);
        return false;
    }
    return true;
}

void close_drivers() {
    if (g_drivers.gd) g_drivers.gd->close();
    if (g_drivers.pr) g_drivers.pr->close();
    if (g_drivers.kb) g_drivers.kb->close();
    if (g_drivers.td) g_drivers.td->close();
    g_drivers.gd = nullptr;
    g_drivers.pr = nullptr;
    g_drivers.kb = nullptr;
    g_drivers.td = nullptr;
    g_drivers.graphics = Graphics::None;
}

void reset_drivers() {
    g_drivers = DriverState{};
    for (auto& image : g_images) image.clear();
}

}  // namespace clc
