/*
 * Runs the whole program against the harness instead of a real screen and keyboard. The directory
 * and the key script are checked first, and either failing gives 2 before the program starts.
 * After that the status is the program's own, or 0 when the keys run out.
 */
#include "app/batch_run.h"

#include <filesystem>
#include <system_error>

#include "drivers/harness.h"
#include "drivers/screen_model.h"
#include "app/program.h"
#include "platform/program_files.h"
#include "sheet/cell_dump.h"

namespace clc {
int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& errors) {
    const ScreenText form = options.utf8 ? ScreenText::Glyphs : ScreenText::Bytes;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::absolute(options.directory, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        errors << "clc-batch: no such directory: " << options.directory << "\n";
        return 2;
    }
    const std::string refused = start_harness({options.columns, options.rows, options.keys, &out, options.detail, form});
    if (!refused.empty()) {
        errors << "clc-batch: " << refused << "\n";
        return 2;
    }
    ProgramPlaces places{dir.string(), real_program_directory().string()};
    int status = 0;
    try {
        // Returns normally on Quit, with no final screen or cell list, or with 1 if the drivers do
        // not load.
        status = run_program(places);
    } catch (const KeyScriptEnded&) {
        // By now unwinding has closed the program's files and drivers; the screen is read before
        // the harness stops.
        out << format_screen(harness_screen(), "", form);
        if (options.detail) out << format_screen_detail(harness_screen());
        if (options.dump) write_cell_dump(out);
    }
    stop_harness();
    return status;
}

}  // namespace clc
