// The installation's default settings (printer settings and the start-up
// directory) and the configuration file CLC.CNF that holds them.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "sheet/worksheet_settings.h"

namespace clc {

inline constexpr uint16_t kConfigurationVersion = 2049;
inline constexpr int kDirectoryFieldBytes = 70;   // 69 characters and a NUL

enum class PrinterInterface : uint16_t { Parallel = 0, Serial = 1, SecondParallel = 2, SecondSerial = 3 };

struct DefaultSettings {
    PrinterInterface printer_interface = PrinterInterface::Parallel;
    uint16_t baud_rate = 0;   // 0 .. 8 = 110 .. 19200 baud; serial interfaces only
    uint16_t left_margin = 4;
    uint16_t right_margin = 76;
    uint16_t top_margin = 2;
    uint16_t bottom_margin = 2;
    uint16_t page_length = 66;
    bool auto_line_feed = false;   // the printer adds LF after CR
    bool wait_at_page_end = false;
    std::array<char, kSetupFieldBytes> setup{};
    std::array<char, kDirectoryFieldBytes> startup_directory{'B', ':', '\\'};
};

extern DefaultSettings g_default_settings;

void reset_default_settings();

// The configured margins and page length, as a worksheet's print settings
// take them.
PrintMargins configured_print_margins();

// Start-up, in the start directory: reads CLC.CNF from there, else from
// beside the installed program. Neither there, or of another version:
// "Missing or illegal configuration file" with the built-in settings (a
// missing file first makes the built-in start-up directory current).
// Values outside their ranges keep the built-in value.
void load_configuration(const std::filesystem::path& program_directory);

// Update: writes CLC.CNF into the start directory, whatever directory is
// current, and comes back to the current one.
void save_configuration();

// Writes a CLC.CNF with the built-in settings into a host directory, for
// installing beside the programs. Starts the file layer there; failures are
// reported as usual.
void write_default_configuration(std::string_view directory);

// The file's records read from memory, as load_configuration reads them.
void read_configuration(std::span<const uint8_t> bytes);

}  // namespace clc
