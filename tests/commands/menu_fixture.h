// Menus and prompts on the harness: a fresh worksheet on an 80 x 25 virtual
// screen, keys from a script, the slash key bound to the main menu, and a
// stand-in for the main loop that runs until the script is used up.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "commands/command_tree.h"
#include "commands/menu_engine.h"
#include "drivers/backends.h"
#include "drivers/drivers.h"
#include "drivers/harness.h"
#include "drivers/screen_model.h"
#include "frame/error.h"
#include "frame/program.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/ready_mode.h"
#include "ui/screen_output.h"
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
        set_worksheet_memory_size(kMaxWorksheetMemory);
        reset_worksheet_memory();
        reset_formula_list();
        set_global_protection(false);
        reset_number_stack();
        g_program = {};
        reset_entry_settings();
        g_key_hooks = {};
        g_ready_hooks = {};
        g_editor_hooks = {};
        g_menu_hooks = {};
        bind_command_keys();
        take_last_error();
        type("");
        reset_display();
    }

    void TearDown() override {
        stop_harness();
        g_drivers.td = nullptr;
        g_drivers.kb = nullptr;
    }

    // A new key script on a fresh virtual screen, the worksheet drawn on it
    // as it stands.
    static void type(std::string_view keys) {
        std::string refused = start_harness({.columns = kWidth, .rows = kHeight, .keys = keys});
        ASSERT_EQ(refused, "");
        g_drivers.td = &kHarnessDisplay;
        g_drivers.kb = &kHarnessKeyboard;
        g_drivers.columns = kWidth;
        g_drivers.rows = kHeight;
        g_drivers.cells = kWidth * kHeight;
        reset_screen(kWidth, kHeight);
        reset_keyboard();
        reset_output();
        reset_indicators();
        g_program.redraw_all = true;
        update_screen();
    }

    // The main loop until the keys run out or the program quits.
    static Outcome run(std::string_view keys) {
        type(keys);
        Outcome r;
        try {
            for (;;) {
                try {
                    update_screen();
                    ready_entry(true);
                } catch (const ResumeMainLoop&) {
                    if (LastError e = take_last_error(); e.any) {
                        ++r.errors;
                        r.last_error = e.number;
                    }
                    output_to_screen();
                    g_program.macro_state = MacroState::Off;
                    g_program.cmd_indicator = false;
                }
            }
        } catch (const KeyScriptEnded&) {
        } catch (const ProgramQuit&) {
            r.quit = true;
        }
        return r;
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
};

}  // namespace clc::test
