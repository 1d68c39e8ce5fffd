// /Worksheet Global Default: the installation's printer settings and
// start-up directory, kept in the default-settings block and written to
// the configuration file by Update. The margins, page length and setup
// string also change the current worksheet's print settings at once.
#include <algorithm>
#include <array>
#include <cstring>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/default_status.h"
#include "files/configuration.h"
#include "files/directories.h"
#include "frame/help_contexts.h"
#include "sheet/worksheet_settings.h"

namespace clc {
namespace {

// Both helpers return references, so an assignment through them changes the global settings
// themselves and not a copy.
DefaultSettings& defaults() { return g_default_settings; }
PrintSettings& worksheet_print() { return g_worksheet_settings.print; }

// --- Interface, Auto-LF, Wait: the block only -------------------------------------

constexpr MenuItem kBaudMenu[] = {
    {"1", "110 baud", item_chosen},  {"2", "150 baud", item_chosen},   {"3", "300 baud", item_chosen},
    {"4", "600 baud", item_chosen},  {"5", "1200 baud", item_chosen},  {"6", "2400 baud", item_chosen},
    {"7", "4800 baud", item_chosen}, {"8", "9600 baud", item_chosen},  {"9", "19200 baud", item_chosen},
    kMenuEnd,
};

// A serial interface then asks for its speed; ESC there keeps the old one.
template <PrinterInterface kInterface>
MenuResult set_interface() {
    // The interface is stored before the speed is asked, so the new interface stands even when the
    // baud menu is left with ESC.
    defaults().printer_interface = kInterface;
    if (kInterface == PrinterInterface::Serial || kInterface == PrinterInterface::SecondSerial) {
        MenuPick baud = pick_from_menu(kBaudMenu, Help::DefaultInterface);
        // What is kept is the item's place counted from 0, not the speed: item 5, "1200 baud",
        // stores 4. The status screen uses the same number as an index into its own list of texts,
        // so both lists must stay in the same order.
        if (baud.value) defaults().baud_rate = static_cast<uint16_t>(*baud.value);
    }
    return MenuResult::Done;
}

// Each item binds its enumerator as a template argument, so the value stored does not depend on
// the item's place, unlike the baud menu above.
constexpr MenuItem kInterfaceMenu[] = {
    {"1", "Parallel interface", set_interface<PrinterInterface::Parallel>},
    {"2", "Serial interface", set_interface<PrinterInterface::Serial>},
    {"3", "2nd Parallel interface", set_interface<PrinterInterface::SecondParallel>},
    {"4", "2nd Serial interface", set_interface<PrinterInterface::SecondSerial>},
    kMenuEnd,
};

// The flag and its new value are template arguments, so each instance is a function without
// parameters that a menu item can hold, and one body serves both flags.
template <bool DefaultSettings::*kFlag, bool kOn>
MenuResult set_flag() {
    defaults().*kFlag = kOn;
    return MenuResult::Done;
}

constexpr MenuItem kAutoLfMenu[] = {
    {"Yes", "Printer automatically outputs LF after CR", set_flag<&DefaultSettings::auto_line_feed, true>},
    {"No", "Printer does not automatically output LF after CR", set_flag<&DefaultSettings::auto_line_feed, false>},
    kMenuEnd,
};

// No comes first here and Yes first in the Auto-LF menu. Either order works, because the value
// belongs to the handler and not to the place.
constexpr MenuItem kWaitMenu[] = {
    {"No", "Do not wait at end of page for paper change", set_flag<&DefaultSettings::wait_at_page_end, false>},
    {"Yes", "Wait at end of page for paper change", set_flag<&DefaultSettings::wait_at_page_end, true>},
    kMenuEnd,
};

// --- Margins, page length, setup: the block and the worksheet --------------------

struct DefaultNumber {
    // Holds the prompt, the text for a refused value, and the lowest and highest value accepted.
    NumberAsk ask;
    uint16_t help;
    // This pointer and the next must name the same quantity in the two structures, since
    // number_item writes one answer through both.
    uint16_t DefaultSettings::*setting;
    uint16_t PrintMargins::*worksheet;
};

// The rows are picked by number in kPrinterMenu: 0 left, 1 right, 2 top, 3 bottom, 4 page length.
// A row inserted or moved here needs the same change there. The prompts spell out the ranges as
// text, so a changed limit needs a changed prompt too.
constexpr std::array<DefaultNumber, 5> kNumbers = {{
    {{"Default left margin (0..240): ", "Illegal left margin", 0, kMaxPageMargin}, Help::DefaultMargin,
     &DefaultSettings::left_margin, &PrintMargins::left},
    {{"Default right margin (0..240): ", "Illegal right margin", 0, kMaxPageMargin}, Help::DefaultMargin,
     &DefaultSettings::right_margin, &PrintMargins::right},
    {{"Default top margin (0..10): ", "Illegal top margin", 0, kMaxLineMargin}, Help::DefaultMargin,
     &DefaultSettings::top_margin, &PrintMargins::top},
    {{"Default bottom margin (0..10): ", "Illegal bottom margin", 0, kMaxLineMargin}, Help::DefaultMargin,
     &DefaultSettings::bottom_margin, &PrintMargins::bottom},
    {{"Default lines per page (20..100): ", "Illegal page length", kMinPageLength, kMaxPageLength}, Help::DefaultPageLength,
     &DefaultSettings::page_length, &PrintMargins::page_length},
}};

template <int kNumber>
MenuResult number_item() {
    const DefaultNumber& d = kNumbers[kNumber];
    // The present setting is handed to the step, and an empty result leaves both copies as they
    // were. An answer of 4 to the left margin goes to the default block and to the worksheet's
    // margins alike. The casts between signed and unsigned lose nothing for numbers as small as
    // these ranges allow.
    if (std::optional<int16_t> value = number_step(d.help, d.ask, static_cast<int16_t>(defaults().*d.setting))) {
        defaults().*d.setting = static_cast<uint16_t>(*value);
        worksheet_print().margins.*d.worksheet = static_cast<uint16_t>(*value);
    }
    return MenuResult::Again;
}

// The field's text edited, zero-padded behind its end as files hold it;
// nothing after ESC.
template <size_t kBytes>
std::optional<std::array<char, kBytes>> edit_field(uint16_t help, const char* prompt,
                                                   const std::array<char, kBytes>& field) {
    // The editing is done on a copy, so ESC leaves the caller's field untouched.
    std::array<char, kBytes> edited = field;
    if (!text_step(help, prompt, edited.data(), static_cast<int>(kBytes), true)) return std::nullopt;
    std::array<char, kBytes> padded{};
    // At most kBytes - 1 characters are copied into an array of zeros, so the result ends in a
    // zero even when the text fills the field. In a 16-byte field "ABC" becomes three letters and
    // 13 zeros, and nothing of a longer earlier text remains behind it.
    std::copy_n(edited.begin(), strnlen(edited.data(), kBytes - 1), padded.begin());
    return padded;
}

MenuResult setup_item() {
    if (auto setup = edit_field(Help::DefaultSetup, "Default setup string: ", defaults().setup)) {
        // The whole array is assigned, padding included, so both copies are equal byte for byte.
        defaults().setup = *setup;
        worksheet_print().setup = *setup;
    }
    return MenuResult::Again;
}

// Items that open a further menu wrap it in stay_after together with that menu's help context; the
// number and setup items ask their question in their own handler.
constexpr MenuItem kPrinterMenu[] = {
    {"Interface", "Specify printer interface", stay_after<kInterfaceMenu, Help::DefaultInterface>},
    {"Auto-LF", "Automatic line feed at end of line", stay_after<kAutoLfMenu, Help::DefaultAutoLf>},
    {"Left", "Set default left margin", number_item<0>},
    {"Right", "Set default right margin", number_item<1>},
    {"Top", "Set default top margin", number_item<2>},
    {"Bottom", "Set default bottom margin", number_item<3>},
    {"Page-Length", "Set default page length", number_item<4>},
    {"Wait", "Wait for paper change at end of page", stay_after<kWaitMenu, Help::DefaultWait>},
    {"Setup", "Set default setup string", setup_item},
    {"Quit", "Return to Default menu", item_chosen},
    kMenuEnd,
};

// --- Directory, Update --------------------------------------------------------------

// The directory typed becomes current at once, and is kept only if it can.
MenuResult directory_item() {
    if (auto directory = edit_field(Help::DefaultDirectory, "Current Directory at Startup: ", defaults().startup_directory)) {
        // The order carries the rule above: the setting is assigned only once set_directory has
        // returned. The view is built up to the first zero, which edit_field guarantees is there.
        set_directory(std::string_view(directory->data()));
        defaults().startup_directory = *directory;
    }
    return MenuResult::Again;
}

// Nothing is passed on, because the other handlers leave their results in the shared settings
// block.
MenuResult update_item() {
    save_configuration();
    return MenuResult::Again;
}

// The Directory, Status and Update handlers answer Again on every path, after ESC as well as after
// a change.
constexpr MenuItem kDefaultMenu[] = {
    {"Printer", "Specify printer interface and default settings", stay_after<kPrinterMenu, Help::DefaultPrinter>},
    {"Directory", "Specify startup directory", directory_item},
    {"Status", "Display all default settings", default_status_command},
    {"Update", "Save default settings in configuration file", update_item},
    {"Quit", "End configuration session", item_chosen},
    kMenuEnd,
};

}  // namespace

// The one function visible outside; the handlers above are reached from here through the menu
// tables.
MenuResult default_menu() { return open_menu(kDefaultMenu, Help::Default); }

}  // namespace clc
