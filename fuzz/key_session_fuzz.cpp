// The whole program on the virtual screen, driven by keys chosen from the
// input bytes: whatever is typed, the run ends at the end of the keys (or
// by Quit) with the screen printed and every cell listed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "drivers/driver_file.h"
#include "app/batch_run.h"
#include "key_tokens.h"

namespace {

const std::filesystem::path& session_directory() {
    static const std::filesystem::path dir = [] {
        // One per process, so that parallel fuzzing jobs do not clear each other's files.
        std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("clc-key-session-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        clc::write_standard_driver_files(d);
        return d;
    }();
    return dir;
}

// Files a run saved would change the next run; the drivers stay.
void remove_saved_files(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".DRV") std::filesystem::remove_all(entry.path());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = session_directory();
    remove_saved_files(dir);
    clc::BatchOptions options;
    options.directory = dir.string();
    options.dump = true;
    options.keys = "x~";   // past the sign-on box and the start-up message
    for (size_t i = 0; i < size; ++i) options.keys += clc::fuzzing::kKeyTokens[data[i] % clc::fuzzing::kKeyTokens.size()];
    std::ostringstream out, errors;
    clc::run_batch(options, out, errors);
    return 0;
}
