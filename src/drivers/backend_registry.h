// Finds the built-in backend a driver file names. The program, not the
// files, chooses the harness: while it is selected, the terminal text
// display and keyboard are replaced by the virtual screen and the scripted
// keyboard, and the same driver files serve both.
#pragma once
#include <string_view>

#include "drivers/driver_file.h"
#include "drivers/driver_ops.h"

namespace clc {

// The one table of the backend's kind is set.
struct Backend {
    DriverKind kind;
    std::string_view name;
    const TextDisplayOps* td = nullptr;
    const KeyboardOps* kb = nullptr;
    const PrinterOps* pr = nullptr;
    const GraphicsOps* gd = nullptr;
};

// Null when no backend of that kind has the name.
const Backend* find_backend(DriverKind kind, std::string_view name);

void select_harness(bool on);

}  // namespace clc
