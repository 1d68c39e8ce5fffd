// The harness: the virtual screen and the scripted keyboard, which replace
// the terminal backends that the driver files name. Set it up before loading
// the drivers; clc-batch and in-process tests drive the program through it.
#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "drivers/screen_model.h"

namespace clc {

// Thrown by the scripted keyboard when the program waits for a key and the
// script has none left: the run is over.
struct KeyScriptEnded {};

struct HarnessConfig {
    int columns = 80;
    int rows = 25;
    std::string_view keys = {};
    std::ostream* snaps = nullptr;   // where {SNAP} prints; standard output if null
    bool detail = false;             // snaps add the detail block
    ScreenText form = ScreenText::Bytes;   // how screens are printed
};

// Selects the harness for the next driver loading. Returns an empty string,
// or why the size or the key script is refused (and the harness stays off).
std::string start_harness(const HarnessConfig& config);

// Back to the terminal backends; the script is dropped.
void stop_harness();

// The screen the program drew on.
const TextScreen& harness_screen();

// Keys of the script not yet typed.
size_t harness_keys_left();

}  // namespace clc
