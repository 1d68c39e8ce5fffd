// Menus and prompts on the harness: a fresh worksheet on an 80 x 25 virtual
// screen, keys from a script, the slash key bound to the main menu, and the
// main loop until the script is used up.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "commands/command_tree.h"
#include "menus/menu_engine.h"
#include "sheet/formula_list.h"
#include "support/harness_session.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"
#include "ui/worksheet_display.h"

namespace clc::test {

// How a run of the main loop ended.
struct Outcome {
    int errors = 0;      // reports that reached the resume point
    Err last_error = Err::MemoryFull;
    bool quit = false;   // the program ended
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        kHarness.start();
        g_menu_hooks = {};
        type("");
    }

    void TearDown() override { kHarness.end(); }

    // A new key script on a fresh virtual screen, the worksheet drawn on it
    // as it stands.
    static void type(std::string_view keys) {
        kHarness.type(keys);
        kHarness.blank_screen();
        g_program.redraw_all = true;
        update_screen();
    }

    // The main loop until the keys run out or the program quits.
    static Outcome run(std::string_view keys) {
        type(keys);
        const LoopOutcome loop = kHarness.run_typed();
        return {loop.errors, take_last_error().number, loop.quit};
    }

    // Calls f with the keys typed; false when the keys ran out first.
    static bool with_keys(std::string_view keys, const std::function<void()>& f) {
        type(keys);
        try {
            f();
        } catch (const KeyScriptEnded&) {
            return false;
        }
        return true;
    }

    static std::string row(int r) { return screen_row_text(g_screen, r); }
    static int beeps() { return g_screen.beeps; }

    // The highlighted cells of a screen row as '#', others '.'.
    static std::string lit(int r) {
        std::string s;
        for (int c = 0; c < g_screen.columns; ++c) s += g_screen.cells[r * g_screen.columns + c].highlight ? '#' : '.';
        return s;
    }

    static constexpr int kWidth = 80;
    static constexpr int kHeight = 25;
    static constexpr HarnessSession kHarness{kWidth, kHeight};
};

}  // namespace clc::test
