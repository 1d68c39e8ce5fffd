/*
 * Opens and closes the destination of print output and mirrors its state in the shared print job,
 * where destination_open is set only after the opening call has returned.
 */
#include "print/print_destination.h"

#include "drivers/drivers.h"
#include "files/configuration.h"
#include "files/file_layer.h"
#include "files/print_output.h"
#include "print/print_job.h"

namespace clc {

void open_print_file(std::string_view name) {
    create_output(FileKind::Print, name);
    g_print_job.destination_open = true;
}

void open_print_printer() {
    const DefaultSettings& d = g_default_settings;
    open_printer_output(static_cast<int>(d.printer_interface), d.baud_rate, d.auto_line_feed);
    g_print_job.destination_open = true;
}

void close_print_destination() {
    // The channel still tells what was opened, so it is tested before it goes back to File; a
    // Cancelled channel takes the printer branch.
    if (output_channel() == OutputChannel::File) {
        finish_output();
    } else {
        pr_end_job();
    }
    set_output_channel(OutputChannel::File);
    g_print_job.destination_open = false;
}

}  // namespace clc
