#include "commands/autoload.h"

#include <string_view>

#include "files/configuration.h"
#include "commands/current_file.h"
#include "files/directories.h"
#include "files/file_layer.h"
#include "frame/program_state.h"

namespace clc {
namespace {

constexpr std::string_view kAutoloadName = "AUTOCLC";

// A drive that is not ready while this lives goes back to READY silently.
struct QuietStartup {
    QuietStartup() { g_program.quiet_startup = true; }
    ~QuietStartup() { g_program.quiet_startup = false; }
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;
};

}  // namespace

void autoload_at_startup() {
    {
        const QuietStartup quiet;
        const auto& directory = g_default_settings.startup_directory;
        set_directory(std::string_view(directory.data(), directory.size()));
    }
    {
        const QuietStartup quiet;
        if (file_exists(FileKind::Worksheet, kAutoloadName)) {
            retrieve_worksheet(kAutoloadName);
            return;   // its \0 macro keeps running
        }
    }
    stop_macro();
}

}  // namespace clc
