/*
 * Paints the default settings as a fixed page of labels and values, waits for one key and then has
 * the worksheet drawn again. Each label is placed by row and column, and its value follows at the
 * position where the label ended. The settings are only read, straight from the shared block, so
 * changes not yet saved show as well.
 */
#include "commands/default_status.h"

#include <array>

#include "files/configuration.h"
#include "frame/program_state.h"
#include "ui/display_window.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

constexpr int kIndent = 5;

// Indexed by the number behind printer_interface, so the order must follow the enumerators.
constexpr std::array<const char*, 4> kInterfaceNames = {"Parallel", "Serial", "2nd Parallel", "2nd Serial"};
// Indexed by the stored baud_rate, 4 giving 1200 baud. The leading blanks part the speed from the
// interface name put just before it.
constexpr std::array<const char*, 9> kBaudTexts = {"  110 baud",  "  150 baud",  "  300 baud",
                                                   "  600 baud",  "  1200 baud", "  2400 baud",
                                                   "  4800 baud", "  9600 baud", "  19200 baud"};

bool is_serial(PrinterInterface p) { return p == PrinterInterface::Serial || p == PrinterInterface::SecondSerial; }

const char* yes_no(bool on) { return on ? "Yes" : "No"; }

void at(int column, int row, const char* label) {
    set_output_position(column, row);
    put_text(label);
}

// The margins and page length, one line each from row 8.
struct NumberLine {
    const char* label;
    uint16_t DefaultSettings::*value;
};

// These five lines fill rows 8 to 12, and Row::Wait is 13. A sixth line would be overwritten
// unless the rows below move down.
constexpr NumberLine kNumberLines[] = {
    {"Left margin: ", &DefaultSettings::left_margin},
    {"Right margin: ", &DefaultSettings::right_margin},
    {"Top margin: ", &DefaultSettings::top_margin},
    {"Bottom margin: ", &DefaultSettings::bottom_margin},
    {"Page length: ", &DefaultSettings::page_length},
};

namespace Row {
constexpr int Heading = 5;
constexpr int Interface = 6;
constexpr int AutoLf = 7;
constexpr int FirstNumber = 8;
constexpr int Wait = 13;
constexpr int Setup = 14;
constexpr int Directory = 16;
}  // namespace Row

}  // namespace

MenuResult default_status_command() {
    const DefaultSettings& d = g_default_settings;
    clear_worksheet_area();
    at(0, Row::Heading, "Printer");
    at(kIndent, Row::Interface, "Interface: ");
    const auto interface = static_cast<size_t>(d.printer_interface);
    // A number beyond the table leaves the value blank instead of reading past the array; the
    // speed gets the same check.
    if (interface < kInterfaceNames.size()) put_text(kInterfaceNames[interface]);
    if (is_serial(d.printer_interface) && d.baud_rate < kBaudTexts.size()) put_text(kBaudTexts[d.baud_rate]);
    at(kIndent, Row::AutoLf, "Auto Line-Feed: ");
    put_text(yes_no(d.auto_line_feed));
    int row = Row::FirstNumber;
    for (const NumberLine& line : kNumberLines) {
        at(kIndent, row++, line.label);
        put_decimal(d.*line.value);
    }
    at(kIndent, Row::Wait, "Pause at end of page: ");
    put_text(yes_no(d.wait_at_page_end));
    at(kIndent, Row::Setup, "Setup string: ");
    put_text({d.setup.data(), d.setup.size()});
    at(0, Row::Directory, "Current Directory at Startup: ");
    put_text({d.startup_directory.data(), d.startup_directory.size()});
    hide_cursor();
    read_key();
    // The page has wiped the worksheet area, so a full redraw must be requested before
    // update_screen runs.
    g_program.redraw_all = true;
    update_screen();
    return MenuResult::Again;
}

}  // namespace clc
