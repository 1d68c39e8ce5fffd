// Where print output goes: the main file (a print file), the printer, or
// nowhere once Ctrl-Break has cancelled printing to the printer.
#pragma once
#include <cstdint>
#include <span>

#include "files/file_layer.h"

namespace clc {

inline constexpr uint16_t kBreakKeyCode = 0x8A;   // keyboard driver's Ctrl-Break

// Opens the printer with the configured interface and baud-rate code.
// printer_adds_line_feed is the configured Auto-LF.
void open_printer_output(int interface, int baud_code, bool printer_adds_line_feed);

OutputChannel output_channel();
void set_output_channel(OutputChannel channel);

// A CR is followed by a LF in a print file, and on the printer unless it
// adds its own. "Printer error" when the printer driver reports failure.
void put_output_char(uint8_t ch);

// The line up to and including its first CR (or the whole span).
void put_output_line(std::span<const char> line);

}  // namespace clc
