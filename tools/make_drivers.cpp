// make_drivers DIR: writes the standard driver files TD.DRV, KB.DRV, PR.DRV
// and GD.DRV into DIR (created if needed).
#include <cstdio>
#include <string>

#include "drivers/driver_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_drivers DIR\n", stderr);
        return 2;
    }
    const std::string error = clc::write_standard_driver_files(argv[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "make_drivers: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
