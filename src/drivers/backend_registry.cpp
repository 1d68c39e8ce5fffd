#include "drivers/backend_registry.h"

#include "drivers/backends.h"

namespace clc {
namespace {

const Backend kBackends[] = {
    {.kind = DriverKind::TextDisplay, .name = "terminal", .td = &kTerminalDisplay},
    {.kind = DriverKind::TextDisplay, .name = "harness", .td = &kHarnessDisplay},
    {.kind = DriverKind::Keyboard, .name = "terminal", .kb = &kTerminalKeyboard},
    {.kind = DriverKind::Keyboard, .name = "harness", .kb = &kHarnessKeyboard},
    {.kind = DriverKind::Printer, .name = "file", .pr = &kFilePrinter},
    {.kind = DriverKind::Printer, .name = "spooler", .pr = &kSpoolerPrinter},
    {.kind = DriverKind::Graphics, .name = "none", .gd = &kNoGraphics},
};

struct Substitute {
    DriverKind kind;
    std::string_view named;
    std::string_view used;
};

constexpr Substitute kHarnessSubstitutes[] = {
    {DriverKind::TextDisplay, "terminal", "harness"},
    {DriverKind::Keyboard, "terminal", "harness"},
};

bool g_harness_selected = false;

}  // namespace

const Backend* find_backend(DriverKind kind, std::string_view name) {
    if (g_harness_selected) {
        for (const auto& s : kHarnessSubstitutes)
            if (s.kind == kind && s.named == name) name = s.used;
    }
    for (const auto& b : kBackends)
        if (b.kind == kind && b.name == name) return &b;
    return nullptr;
}

void select_harness(bool on) { g_harness_selected = on; }

}  // namespace clc
