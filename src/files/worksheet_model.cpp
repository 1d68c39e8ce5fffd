/*
 * Puts the worksheet globals into the state of a new sheet; the headless variant first sets up the
 * program state, memory size, number stack and default settings, then the windows that a screen
 * would otherwise need.
 */
#include "files/worksheet_model.h"

#include "files/configuration.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/worksheet_settings.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"

namespace clc {

void reset_worksheet_model() {
    reset_worksheet_memory();
    reset_formula_list();
    reset_recalculation();
    set_global_protection(false);
    reset_entry_settings();
    reset_worksheet_settings(configured_print_margins(), g_default_settings.setup);
}

void reset_headless_worksheet(uint32_t memory_bytes) {
    g_program = {};
    g_program.indicator_mask = 0;
    set_worksheet_memory_size(memory_bytes);
    reset_number_stack();
    // Must come before reset_worksheet_model, which takes the setup string from
    // g_default_settings.
    reset_default_settings();
    reset_worksheet_model();
    g_windows = {};
    fill_worksheet_area(g_windows.windows[0]);
    compute_visible_columns(g_windows.windows[0]);
    g_windows.windows[1] = g_windows.windows[0];
}

}  // namespace clc
