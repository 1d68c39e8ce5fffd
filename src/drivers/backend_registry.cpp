/*
 * Looks up built-in backends by kind and name in fixed tables, trying the harness table first
 * while the harness is selected.
 */
#include "drivers/backend_registry.h"

#include "drivers/backends.h"

namespace clc {
namespace {

// The backends a driver file may name.
const Backend kBackends[] = {
    {.kind = DriverKind::TextDisplay, .name = "terminal", .td = &kTerminalDisplay},
    {.kind = DriverKind::Keyboard, .name = "terminal", .kb = &kTerminalKeyboard},
    {.kind = DriverKind::Printer, .name = "file", .pr = &kFilePrinter},
    {.kind = DriverKind::Printer, .name = "spooler", .pr = &kSpoolerPrinter},
    {.kind = DriverKind::Graphics, .name = "none", .gd = &kNoGraphics},
    {.kind = DriverKind::Graphics, .name = "terminal", .gd = &kTerminalGraphics},
    {.kind = DriverKind::Graphics, .name = "png", .gd = &kPngGraphics},
};

// No file names these: while the harness is selected they stand in for the
// terminal backends.
const Backend kHarnessBackends[] = {
    {.kind = DriverKind::TextDisplay, .name = "terminal", .td = &kHarnessDisplay},
    {.kind = DriverKind::Keyboard, .name = "terminal", .kb = &kHarnessKeyboard},
    {.kind = DriverKind::Graphics, .name = "terminal", .gd = &kHarnessGraphics},
};

// Off at the start, so lookups give the real backends until select_harness(true) is called.
bool g_harness_selected = false;

}  // namespace

const Backend* find_backend(DriverKind kind, std::string_view name) {
    if (g_harness_selected) {
        // A miss falls through to the ordinary table: with the harness on, "terminal" graphics
        // comes from here, while "png" graphics and the "file" printer are still found below.
        for (const auto& b : kHarnessBackends)
            if (b.kind == kind && b.name == name) return &b;
    }
    for (const auto& b : kBackends)
        if (b.kind == kind && b.name == name) return &b;
    return nullptr;
}

// Affects later lookups only; a pointer already returned keeps naming the same static entry, so
// select before finding.
void select_harness(bool on) { g_harness_selected = on; }

}  // namespace clc
