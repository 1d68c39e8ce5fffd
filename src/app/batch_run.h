// clc-batch: the program on the virtual screen with a scripted keyboard.
#pragma once
#include <ostream>
#include <string>

namespace clc {

struct BatchOptions {
    std::string directory = ".";
    int columns = 80;
    int rows = 25;
    std::string keys;     // key script: macro key names, ~ for ENTER
    bool dump = false;    // list the cells after the screen
    bool detail = false;  // beeps, cursor, attributes and highlight after each screen
    bool utf8 = false;    // screens in UTF-8 glyphs, not the worksheet's bytes
};

// Runs the program until the keys run out (then prints the screen, and the
// cells with dump) or it quits. Returns the exit status; a key script that
// does not parse gives 2 with its message on `errors`.
int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace clc
