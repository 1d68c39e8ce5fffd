// Loading the four drivers at start-up and closing them at Quit.
#pragma once
#include <cstdint>

#include "drivers/driver_file.h"
#include "platform/program_files.h"

namespace clc {

enum class LoadResult : uint8_t {
    Loaded = 0,
    CannotOpen = 1,
    Incomplete = 2,     // header or rest of the file short, or a data word missing
    WrongKind = 3,
    WrongVersion = 4,
    InitFailed = 6,     // also: no backend of that name, entry outside the file
};

// Driver files are looked up in the start directory first, then beside the
// program, then where it is installed (open_program_file).

// Loads and binds one driver; on success moves g_drivers.free_memory_start
// and does what follows the load (screen size and td_init for the text
// display, parameters and availability for graphics).
LoadResult load_driver(DriverKind kind, uint16_t version, const ProgramFolders& folders);

// Loads keyboard, graphics, printer and text display, in that order. When the
// keyboard, printer or text display fails, writes "Error loading driver" to
// standard output, closes what was loaded and returns false; graphics may
// fail silently, leaving them unavailable.
bool load_drivers(const ProgramFolders& folders);

// Forgets every driver without closing it (for tests).
void reset_drivers();

}  // namespace clc
