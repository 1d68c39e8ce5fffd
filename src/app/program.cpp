#include "app/program.h"

#include <optional>

#include "app/ready_commands.h"
#include "app/sign_on.h"
#include "commands/autoload.h"
#include "commands/current_file.h"
#include "commands/worksheet_reset.h"
#include "drivers/driver_loader.h"
#include "drivers/drivers.h"
#include "files/configuration.h"
#include "files/directories.h"
#include "files/file_layer.h"
#include "formula/evaluator.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "help/help_screens.h"
#include "macro/macro_engine.h"
#include "menus/menu_engine.h"
#include "number/financial.h"
#include "platform/host_directory.h"
#include "platform/program_files.h"
#include "print/print_job.h"
#include "ui/display_window.h"
#include "ui/error_display.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/range_prompt.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

// What every abandoned operation leaves behind at the resume point: no
// file open, output to the screen, no macro running.
void resume_point() {
    close_if_open();
    g_program.quiet_startup = false;
    output_to_screen();
    stop_macro();
}

// "Illegal formula" shows the pointer on the offending cell.
void point_at_cell(CellRef cell) {
    DisplayWindow& w = current_window();
    w.pointer_column = cell.col;
    w.pointer_row = cell.row;
    scroll_into_view(w);
    g_program.redraw_all = true;
}

void start_worksheet(const ProgramPlaces& places) {
    g_program.redraw_all = true;
    g_program.indicator_mask = Indicator::All;
    reset_worksheet();
    load_configuration(places.program_directory);
    reset_worksheet();
    autoload_at_startup();
}

void main_loop_iteration() {
    if (g_program.auto_recalc) {
        if (g_program.recalc_needed) recalculate();
    } else {
        g_program.calc_pending = g_program.calc_pending || g_program.recalc_needed;
        if (g_program.recalc_needed) {
            g_program.redraw_all = true;
            g_program.recalc_needed = false;
        }
    }
    update_screen();
    ready_entry_or_command();
}

// However the program ends (a key script can run out while a message
// waits), no file is left open and no unfinished output behind, and the
// drivers are closed first.
struct FileLeftClosed {
    ~FileLeftClosed() { close_if_open(); }
};
struct DriversClosed {
    ~DriversClosed() { close_drivers(); }
};

// The drive map, the leftover outputs and the driver files, all looked for
// in the start folder first.
bool start_host(const ProgramPlaces& places) {
    start_file_layer(places.start_directory);
    const ProgramFolders folders{places.start_directory, places.program_directory};
    set_program_folders(folders);
    return load_drivers(folders);
}

}  // namespace

void run_main_loop() {
    for (;;) {
        try {
            main_loop_iteration();
        } catch (const ResumeMainLoop&) {
            resume_point();
        }
    }
}

void bind_seams() {
    set_today_clock(get_date);
    g_error_display.show_report = show_report;
    g_recalc_hooks.show_wait = show_wait;
    g_evaluator_hooks.point_at_cell = point_at_cell;
    g_key_hooks.show_help = [] { show_help(g_program.help_context); };
    g_key_hooks.next_macro_key = next_macro_key;
    g_key_hooks.start_macro = start_macro;
    g_menu_hooks.run_macro_command = run_x_command;
}

void reset_seams() {
    g_error_display = {};
    g_recalc_hooks = {};
    g_evaluator_hooks = {};
    g_key_hooks = {};
    g_editor_hooks = {};
    g_menu_hooks = {};
}

int run_program(const ProgramPlaces& places) {
    g_program = ProgramState{};
    reset_macro_engine();
    g_program.indicator_mask = 0;   // nothing but the sign-on box until it is dismissed
    reset_print_job();
    bind_seams();
    // Every file start-up looks for in the start folder, from the drive map
    // to the autoload worksheet, comes from one reading of that folder.
    std::optional<FolderListingsKept> startup_listings(std::in_place);
    if (!start_host(places)) return 1;
    FileLeftClosed file_left_closed;
    DriversClosed drivers_closed;
    try {
        clear_screen();
        reset_keyboard();
        reset_output();
        reset_indicators();
        show_sign_on();
        try {
            start_worksheet(places);
        } catch (const ResumeMainLoop&) {
            resume_point();
        }
        startup_listings.reset();
        run_main_loop();
    } catch (const ProgramQuit&) {
    }
    return 0;
}

}  // namespace clc
