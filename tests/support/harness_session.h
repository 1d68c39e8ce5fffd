// The program in-process on the harness without driver files: the virtual
// screen and the scripted keyboard bound as the loader binds drivers, and the
// real main loop run until the script is used up or the program quits.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "drivers/backends.h"
#include "drivers/drivers.h"
#include "drivers/harness.h"
#include "drivers/screen_model.h"
#include "frame/error.h"
#include "app/program.h"
#include "frame/program_state.h"
#include "support/fresh_worksheet.h"
#include "support/recording_printer.h"
#include "ui/indicators.h"
#include "ui/error_display.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/ready_mode.h"
#include "ui/screen_output.h"

namespace clc::test {

// How a run of the main loop ended.
struct LoopOutcome {
    int errors = 0;      // reports answered and unwound to the resume point
    bool quit = false;   // the program ended
};

namespace session_detail {

inline void bind_size(int columns, int rows) {
    g_drivers.columns = columns;
    g_drivers.rows = rows;
    g_drivers.cells = columns * rows;
}

}  // namespace session_detail

// The harness has one state for the whole process: a session is only the
// screen size its calls bind.
struct HarnessSession {
    int columns = 80;
    int rows = 25;

    // A program just started, on a blank screen with an erased worksheet:
    // its flags as they begin, and no seam bound but the error display. No
    // keys yet.
    void start() const {
        g_program = {};
        reset_seams();
        g_error_display.show_report = show_report;
        bind_display();
        fresh_worksheet();
    }

    // The virtual screen, blank, as the text display and no keyboard: enough
    // for code that draws but reads no keys. Errors show no message, as
    // nothing could answer it.
    void bind_display() const {
        session_detail::bind_size(columns, rows);
        g_drivers.td = &kHarnessDisplay;
        blank_screen();
    }

    // A new key script, and the harness as display and keyboard. The screen
    // keeps what it shows; beeps count from here.
    void type(std::string_view keys) const {
        std::string refused = start_harness({.columns = columns, .rows = rows, .keys = keys});
        ASSERT_EQ(refused, "");
        session_detail::bind_size(columns, rows);
        g_drivers.td = &kHarnessDisplay;
        g_drivers.kb = &kHarnessKeyboard;
        g_drivers.pr = &kRecordingPrinter;
        g_screen.beeps = 0;
    }

    // A blank screen, and the keyboard, output and indicators of a program
    // that has drawn nothing yet.
    void blank_screen() const {
        reset_screen(columns, rows);
        reset_keyboard();
        reset_output();
        reset_indicators();
    }

    // The main loop on the keys typed, until they run out or Quit.
    LoopOutcome run_typed() const {
        LoopOutcome r;
        const int answered_before = last_error().answered;
        try {
            run_main_loop();
        } catch (const KeyScriptEnded&) {
        } catch (const ProgramQuit&) {
            r.quit = true;
        }
        r.errors = last_error().answered - answered_before;
        return r;
    }

    LoopOutcome run(std::string_view keys) const {
        type(keys);
        return run_typed();
    }

    // No drivers bound any more.
    void end() const {
        stop_harness();
        g_drivers.td = nullptr;
        g_drivers.kb = nullptr;
        g_drivers.pr = nullptr;
        g_recorded_printing = {};
    }
};

}  // namespace clc::test
