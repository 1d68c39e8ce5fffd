// terminal_check OUT DIR: loads the standard drivers (written into DIR) on
// the terminal, shows a line with a highlighted word, then waits for keys as
// the program does and writes its process id and then each key's driver code
// (hex, one a line) to OUT. Stops at 'q'; 'x' crashes on purpose.
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "drivers/driver_file.h"
#include "drivers/driver_loader.h"
#include "drivers/drivers.h"

namespace {

constexpr int kMode = 6;

// The key source's wait loop.
uint16_t wait_for_key() {
    clc::td_update();
    while (clc::kb_peek_key(kMode) == clc::kNoKeyWaiting) {
        clc::kb_scroll_lock();
        clc::kb_caps_lock();
        clc::kb_num_lock();
    }
    return clc::kb_read_key(kMode);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !clc::write_standard_driver_files(argv[2]).empty()) return 2;
    if (!clc::load_drivers({argv[2], ""})) return 1;
    const int columns = clc::g_drivers.columns;
    clc::td_fill(clc::g_drivers.cells, 0);
    clc::td_put_text("Calcora terminal check", 22, 1, 0);
    clc::td_highlight_on(8, 8);
    clc::td_put_text("unprotected", 11, 2, columns);
    clc::td_put_text("WAIT", 4, 9, 2 * columns);
    clc::td_set_cursor(0, 3);
    std::ofstream out(argv[1]);
    out << getpid() << std::endl;
    for (;;) {
        const uint16_t code = wait_for_key();
        out << std::hex << code << std::endl;
        if (code == 'q') break;
        if (code == 'x') raise(SIGSEGV);
    }
    clc::close_drivers();
    return 0;
}
