#include "frame/error.h"

#include <array>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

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

constexpr uint16_t kErrorHelpContext = 127;

LastError g_last;

bool screen_bound() { return g_drivers.td != nullptr && g_drivers.kb != nullptr; }

void close_open_file() {
    if (g_close_if_open_hook) g_close_if_open_hook();
}

// The message on the bottom line in ERROR mode until Enter or Esc; type-ahead
// is thrown away so that nothing typed before the failure answers it.
void show_and_wait(Err number) {
    output_to_screen();
    set_attribute(Attr::Normal);
    set_output_position(0, g_drivers.rows - 1);
    put_text(error_message(number));
    flush_keys();
    td_beep();
    g_program.mode = Mode::Error;
    g_program.help_context = kErrorHelpContext;
    for (;;) {
        KeyCode key = next_key();
        if (key == Key::Enter || key == Key::Esc) break;
        td_beep();
    }
}

}  // namespace

void (*g_close_if_open_hook)() = nullptr;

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

void report_error(Err number) {
    g_last.any = true;
    g_last.number = number;
    close_open_file();
    g_program.macro_state = MacroState::Off;
    g_program.cmd_indicator = false;
    if (screen_bound()) {
        show_and_wait(number);
        ++g_last.answered;
        close_open_file();
        g_program.indicator_mask = Indicator::All;
        clear_panel();
    }
    g_program.redraw_all = true;
    throw ResumeMainLoop{};
}

void warn(Err number) {
    g_last.any = true;
    g_last.number = number;
    if (!screen_bound()) return;
    MacroState macro = g_program.macro_state;
    bool cmd = g_program.cmd_indicator;
    g_program.macro_state = MacroState::Off;
    g_program.cmd_indicator = false;
    show_and_wait(number);
    clear_panel();
    g_program.macro_state = macro;
    g_program.cmd_indicator = cmd;
}

}  // namespace clc
