/*
 * Holds the one print job that the print code shares, with resets that differ in the fields they
 * touch.
 */
#include "print/print_job.h"

namespace clc {

PrintJob g_print_job;

// Assigns the member defaults, so page_number becomes 1, not 0.
void reset_print_job() { g_print_job = {}; }

void reset_content_mode() { g_print_job.content = ContentMode::AsDisplayed; }

void begin_print_command() {
    g_print_job.destination_open = false;
    g_print_job.page_number = 1;
}

void align_paper() {
    g_print_job.line_on_page = 0;
    g_print_job.page_number = 1;
}

}  // namespace clc
