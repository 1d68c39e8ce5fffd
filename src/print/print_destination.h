// Where a Print command sends its output: a print file or the printer,
// open from the choice in the destination menu until Quit or ESC leaves
// the Print menu.
#pragma once
#include <string_view>

namespace clc {

// Creates the print file (the file layer's failures) as the destination.
void open_print_file(std::string_view name);

// Opens the printer with the configured interface, baud rate and Auto-LF.
void open_print_printer();

// A print file gets its closing Ctrl-Z and is closed; the printer gets
// nothing more (no form feed), and the job is handed on. The channel is
// File again.
void close_print_destination();

}  // namespace clc
