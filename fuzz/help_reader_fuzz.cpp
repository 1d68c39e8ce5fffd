// The help reader on any bytes as CLC.HLP, walked with a fixed set of keys:
// it shows screens, beeps, or reports "Cannot read help file"; left with
// ESC, it puts back the mode it found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "drivers/backends.h"
#include "drivers/drivers.h"
#include "drivers/harness.h"
#include "drivers/screen_model.h"
#include "files/directories.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "fresh_worksheet.h"
#include "help/help_screens.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace {

// Topics followed, moved between and gone back through, then ESC.
constexpr const char* kKeys = "{RIGHT}~{DOWN}~{UP}{END}~{BS}{HOME}{LEFT}~{HELP}~{BS}{BS}{BS}{ESC}";

const std::filesystem::path& help_directory() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / "clc-help-reader-fuzz";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void show(uint16_t context) {
    using namespace clc;
    start_harness({.columns = 80, .rows = 25, .keys = kKeys});
    g_drivers.td = &kHarnessDisplay;
    g_drivers.kb = &kHarnessKeyboard;
    g_drivers.columns = 80;
    g_drivers.rows = 25;
    g_drivers.cells = 80 * 25;
    reset_screen(80, 25);
    reset_keyboard();
    reset_output();
    g_program.mode = Mode::Menu;
    try {
        show_help(context);
        if (g_program.mode != Mode::Menu) std::abort();
    } catch (const ResumeMainLoop&) {
    } catch (const KeyScriptEnded&) {
    }
    stop_harness();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace clc;
    const std::filesystem::path& dir = help_directory();
    std::ofstream(dir / "CLC.HLP", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzing::fresh_worksheet();
    start_file_layer(dir.string());
    // The word at offset 2 is not read, so it can choose the first screen.
    show(size >= 4 ? static_cast<uint16_t>(data[2] | data[3] << 8) : 0);
    show(128);
    return 0;
}
