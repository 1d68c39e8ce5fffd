/*
 * Starts the program, runs its main loop and shuts it down. run_program() resets the state, binds
 * the hooks, loads the drivers, shows the sign-on and prepares the worksheet before it enters the
 * loop. Two exceptions steer control from there: ResumeMainLoop drops the current operation and
 * goes on with the next iteration, while ProgramQuit unwinds out of the loop to the driver
 * shutdown.
 */
#include "frame/program.h"

#include "commands/command_tree.h"
#include "drivers/driver_loader.h"
#include "drivers/drivers.h"
#include "files/autoload.h"
#include "files/configuration.h"
#include "files/current_file.h"
#include "files/directories.h"
#include "files/help_file.h"
#include "files/worksheet_settings.h"
#include "formula/evaluator.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "frame/sign_on.h"
#include "help/help_screens.h"
#include "number/financial.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/range_input.h"
#include "ui/ready_mode.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

// Screen positions count cells from the top left, so a row starts at row * columns.
void clear_all_lines() {
    for (int row = 0; row < g_drivers.rows; ++row) td_fill(g_drivers.columns, row * g_drivers.columns);
}

void macros_off() {
    g_program.macro_state = MacroState::Off;
    g_program.cmd_indicator = false;
}

// What every abandoned operation leaves behind at the resume point.
void resume_point() {
    g_program.quiet_startup = false;
    output_to_screen();
    macros_off();
}

// "Illegal formula" shows the pointer on the offending cell.
void point_at_cell(CellRef cell) {
    DisplayWindow& w = current_window();
    w.pointer_column = cell.col;
    w.pointer_row = cell.row;
    // Scrolls only after both coordinates are set, since it works from the window's pointer.
    scroll_into_view(w);
    g_program.redraw_all = true;
}

// Lower layers reach the screen and the menus through these.
void bind_subsystems() {
    set_today_clock(get_date);
    g_recalc_hooks.show_wait = show_wait;
    g_evaluator_hooks.point_at_cell = point_at_cell;
    bind_command_keys();
    g_key_hooks.show_help = [] { show_help(g_program.help_context); };
}

// The worksheet is reset on both sides of load_configuration(), so autoload starts from a freshly
// reset sheet whatever the configuration step did to it.
void start_worksheet(const ProgramPlaces& places) {
    g_program.redraw_all = true;
    g_program.indicator_mask = Indicator::All;
    reset_worksheet();
    load_configuration(places.program_directory);
    reset_worksheet();
    autoload_at_startup();
}

// Recalculation comes before update_screen(), so the screen shows the new values before
// ready_entry() takes over.
void main_loop_iteration() {
    if (g_program.auto_recalc) {
        if (g_program.recalc_needed) recalculate();
    } else {
        // In manual mode a request only becomes calc_pending, which stays set until a
        // recalculation or reset clears it. recalc_needed is cleared below, so one request causes
        // one redraw, not one on each iteration.
        g_program.calc_pending = g_program.calc_pending || g_program.recalc_needed;
        if (g_program.recalc_needed) {
            g_program.redraw_all = true;
            g_program.recalc_needed = false;
        }
    }
    update_screen();
    ready_entry(true);
}

}  // namespace

// Has no normal exit: ProgramQuit is not caught here and passes through to run_program().
void run_main_loop() {
    for (;;) {
        try {
            main_loop_iteration();
        } catch (const ResumeMainLoop&) {
            resume_point();
        }
    }
}

void resume_main_loop() { throw ResumeMainLoop{}; }

// Brings memory, formula list, flags, settings and display back to their starting state; it runs
// at startup as well, twice. The display is reset last, when the sheet and its settings are
// already in place.
void reset_worksheet() {
    reset_worksheet_memory();
    reset_formula_list();
    reset_recalculation();
    g_program.calc_pending = false;
    g_program.auto_recalc = true;
    forget_current_file_name();
    set_global_protection(false);
    macros_off();
    reset_entry_settings();
    reset_range_input();
    reset_worksheet_settings();
    if (g_drivers.graphics == Graphics::SeparateDisplay) gd_clear(false);
    reset_display();
}

// Does not return. The throw reaches run_program(), which closes the drivers, so the screen has to
// be cleared before it.
void quit() {
    set_directory(start_directory());
    if (g_drivers.graphics == Graphics::SeparateDisplay) gd_clear(false);
    clear_all_lines();
    throw ProgramQuit{};
}

int run_program(const ProgramPlaces& places) {
    g_program = ProgramState{};
    g_program.indicator_mask = 0;   // nothing but the sign-on box until it is dismissed
    bind_subsystems();
    start_file_layer(places.start_directory);
    set_installed_help_directory(places.program_directory);
    // Fails before the try block, so close_drivers() is not called on this path.
    if (!load_drivers({places.start_directory, places.program_directory})) return 1;
    try {
        clear_all_lines();
        reset_keyboard();
        reset_output();
        reset_indicators();
        show_sign_on();
        // An error while configuring or autoloading ends only that step; the program still enters
        // the main loop.
        try {
            start_worksheet(places);
        } catch (const ResumeMainLoop&) {
            resume_point();
        }
        run_main_loop();
    } catch (const ProgramQuit&) {
    } catch (...) {
        // The drivers are closed for an unexpected exception too, before it goes on to the caller.
        close_drivers();
        throw;
    }
    close_drivers();
    return 0;
}

}  // namespace clc
