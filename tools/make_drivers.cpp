// make_drivers [--printer BACKEND] DIR: writes the standard driver files
// TD.DRV, KB.DRV, PR.DRV and GD.DRV into DIR (created if needed). PR.DRV
// selects the printer backend: file (PRINTER.OUT, the default) or spooler
// (each job handed to lp or lpr).
#include <cstdio>
#include <string>
#include <string_view>

#include "drivers/backend_registry.h"
#include "drivers/driver_file.h"

int main(int argc, char** argv) {
    std::string_view printer = "file";
    int at = 1;
    if (argc == 4 && std::string_view(argv[1]) == "--printer") {
        printer = argv[2];
        at = 3;
    }
    if (at != argc - 1) {
        std::fputs("usage: make_drivers [--printer file|spooler] DIR\n", stderr);
        return 2;
    }
    if (clc::find_backend(clc::DriverKind::Printer, printer) == nullptr) {
        std::fprintf(stderr, "make_drivers: no printer backend named %.*s\n", static_cast<int>(printer.size()),
                     printer.data());
        return 2;
    }
    const std::string error = clc::write_standard_driver_files(argv[at], printer);
    if (!error.empty()) {
        std::fprintf(stderr, "make_drivers: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
