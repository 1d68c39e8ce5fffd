// make_drivers [--printer BACKEND] [--graphics BACKEND] DIR: writes the
// standard driver files TD.DRV, KB.DRV, PR.DRV and GD.DRV into DIR (created
// if needed). PR.DRV selects the printer backend: file (PRINTER.OUT, the
// default) or spooler (each job handed to lp or lpr); GD.DRV the graphics
// backend: none (the default), terminal or png.
#include <cstdio>
#include <string>
#include <string_view>

#include "drivers/backend_registry.h"
#include "drivers/driver_file.h"

namespace {

constexpr const char* kUsage = "usage: make_drivers [--printer file|spooler] [--graphics none|terminal|png] DIR\n";

}  // namespace

int main(int argc, char** argv) {
    std::string_view printer = "file", graphics = "none";
    int at = 1;
    for (; at + 2 < argc; at += 2) {
        const std::string_view option = argv[at];
        if (option == "--printer") printer = argv[at + 1];
        else if (option == "--graphics") graphics = argv[at + 1];
        else break;
    }
    if (at != argc - 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    for (auto [kind, name] : {std::pair{clc::DriverKind::Printer, printer}, std::pair{clc::DriverKind::Graphics, graphics}}) {
        if (clc::find_backend(kind, name) == nullptr) {
            std::fprintf(stderr, "make_drivers: no %s backend named %.*s\n",
                         kind == clc::DriverKind::Printer ? "printer" : "graphics", static_cast<int>(name.size()),
                         name.data());
            return 2;
        }
    }
    const std::string error = clc::write_standard_driver_files(argv[at], printer, graphics);
    if (!error.empty()) {
        std::fprintf(stderr, "make_drivers: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
