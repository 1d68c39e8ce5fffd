/*
 * Maps error numbers to their texts and carries a failure from where it is found back to the main
 * loop. report_error() records the number, stops the macro, lets the bound display show it and
 * then throws, so code after a call to it does not run. The last error sits in one file-level
 * record, which the display also updates through record_error() and count_answered_error().
 */
#include "frame/error.h"

#include <array>

#include "frame/program_state.h"

namespace clc {
namespace {

// Indexed by the value of Err, so the order must match the enum. ParseStackFull (4) shares its
// text with FormulaTooLong (1).
constexpr std::array<std::string_view, kErrorCount> kMessages = {
    "Memory full",
    "Formula too long",
    "Not a valid worksheet file",
    "Illegal cell or range address",
    "Formula too long",
    "Worksheet full",
    "Input line too long (240 characters max)",
    "Disk full",
    "Part of file is missing",
    "Cannot create file",
    "File does not exist",
    "File close error",
    "Cannot delete file",
    "Illegal disk name",
    "No files of specified type on disk",
    "Cannot read help file",
    "Number stack full",
    "Range name already exists",
    "Range name does not exist",
    "Illegal file format",
    "Printer error",
    "Illegal menu",
    "Illegal formula",
    "Key column outside of sort range",
    "Illegal number input",
    "Formula computation error",
    "Unrecognized key name {...}",
    "Too many fields (32 max)",
    "Too many records for output range",
    "Named range not found in worksheet file",
    "Protected cell",
    "System error",
    "Disk is write protected",
    "Disk drive not ready",
    "Disk error",
    "No unprotected cells in range",
    "Illegal \"\\nnn\" code in setup string",
    "Ctrl-Break",
    "Missing or illegal configuration file",
    "Justify range is full or line too long",
    "Illegal character in filename",
    "Illegal /X command in macro",
    "Too many nesting levels in macro calls",
    "Macro return without macro call",
    "Part of combine file lost",
    "Directory does not exist",
};

LastError g_last;

}  // namespace

ErrorDisplay g_error_display;

// A number outside the table gives an empty text.
std::string_view error_message(Err number) {
    auto i = static_cast<int>(number);
    return i >= 0 && i < kErrorCount ? kMessages[i] : std::string_view{};
}

const LastError& last_error() { return g_last; }

LastError take_last_error() {
    LastError e = g_last;
    g_last = {};
    return e;
}

// Leaves answered alone, so the count runs on over several errors until take_last_error() clears
// it.
void record_error(Err number) {
    g_last.any = true;
    g_last.number = number;
}

void count_answered_error() { ++g_last.answered; }

void report_error(Err number) {
    record_error(number);
    stop_macro();
    if (g_error_display.show_report) g_error_display.show_report(number);
    // Set before the throw, so the next pass of the main loop redraws the screen.
    g_program.redraw_all = true;
    throw ResumeMainLoop{};
}

void resume_main_loop() { throw ResumeMainLoop{}; }

}  // namespace clc
