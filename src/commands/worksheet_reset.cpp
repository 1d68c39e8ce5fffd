/*
 * Empties the program's worksheet state by calling the reset of each part in turn, the model first
 * and the display last.
 */
#include "commands/worksheet_reset.h"

#include "commands/current_file.h"
#include "drivers/drivers.h"
#include "files/worksheet_model.h"
#include "frame/program_state.h"
#include "print/print_job.h"
#include "ui/range_input.h"
#include "ui/display_window.h"

namespace clc {

void reset_worksheet() {
    reset_worksheet_model();
    reset_content_mode();
    forget_current_file_name();
    stop_macro();
    reset_range_input();
    // Without a separate graphics display this step is skipped.
    if (g_drivers.graphics == Graphics::SeparateDisplay) gd_clear(false);
    reset_display();
}

}  // namespace clc
