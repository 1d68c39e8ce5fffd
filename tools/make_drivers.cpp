// make_drivers [--graphics NAME] DIR: writes the standard driver files TD.DRV,
// KB.DRV, PR.DRV and GD.DRV into DIR (created if needed); GD.DRV selects the
// graphics backend NAME: none (the default), terminal or png.
#include <cstdio>
#include <string>
#include <string_view>

#include "drivers/driver_file.h"

int main(int argc, char** argv) {
    std::string_view graphics = "none";
    int dir = 1;
    if (argc == 4 && std::string_view(argv[1]) == "--graphics") {
        graphics = argv[2];
        dir = 3;
    }
    if (argc != dir + 1) {
        std::fputs("usage: make_drivers [--graphics none|terminal|png] DIR\n", stderr);
        return 2;
    }
    const std::string error = clc::write_standard_driver_files(argv[dir], graphics);
    if (!error.empty()) {
        std::fprintf(stderr, "make_drivers: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
