// /Print: the destination menu, then the Print menu, shown again after each
// item until Quit or ESC. Quit and ESC close the destination; ESC then asks
// for a destination again. Every prompt offers the current setting.
#include <array>
#include <optional>
#include <string>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/file_prompts.h"
#include "files/configuration.h"
#include "formula/recalculation.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "print/print_destination.h"
#include "print/print_engine.h"
#include "print/print_job.h"
#include "sheet/worksheet_settings.h"

namespace clc {
namespace {

// The print settings are kept with the worksheet's settings. The content mode is the exception: it
// is held in g_print_job.
PrintSettings& settings() { return g_worksheet_settings.print; }

// A setting answered returns to the menu that led to its menu; ESC in its
// prompt shows its own menu again.
MenuResult answered(bool ok) { return ok ? MenuResult::Done : MenuResult::Again; }

// --- Options ---------------------------------------------------------------

struct NumberSetting {
    NumberAsk ask;
    // The member of PrintMargins that receives the answer, so that ask_number can serve the four
    // margins and the page length alike.
    uint16_t PrintMargins::*field;
};

// In the order of kMarginsMenu, since margin_item indexes it with the menu's item number.
constexpr std::array<NumberSetting, 4> kMargins = {{
    {{"Enter Left Margin (0..240): ", "Illegal left margin", 0, kMaxPageMargin}, &PrintMargins::left},
    {{"Enter Right Margin (0..240): ", "Illegal right margin", 0, kMaxPageMargin}, &PrintMargins::right},
    {{"Enter Top Margin (0..10): ", "Illegal top margin", 0, kMaxLineMargin}, &PrintMargins::top},
    {{"Enter Bottom Margin (0..10): ", "Illegal bottom margin", 0, kMaxLineMargin}, &PrintMargins::bottom},
}};
constexpr NumberSetting kPageLength = {
    {"Enter Lines per Page (20..100): ", "Illegal page length", kMinPageLength, kMaxPageLength},
                                       &PrintMargins::page_length};

bool ask_number(uint16_t help, const NumberSetting& s) {
    // A reference to the setting itself: its value is offered in the prompt, and it is written
    // only when a number comes back. The limits, 240 at most, fit both integer types.
    uint16_t& value = settings().margins.*s.field;
    std::optional<int16_t> answer = number_step(help, s.ask, static_cast<int16_t>(value));
    if (answer) value = static_cast<uint16_t>(*answer);
    return answer.has_value();
}

MenuResult margin_item() { return answered(ask_number(Help::PrintMargin, kMargins[g_menu_choice.index])); }

MenuResult page_length_item() {
    // The outcome does not matter here. ask_number has stored the number or left the old one, and
    // Page-Length stands directly in the Options menu, which comes back either way.
    ask_number(Help::PrintPageLength, kPageLength);
    return MenuResult::Again;
}

constexpr int kHeadingLimit = kHeadingFieldBytes - 1;   // 240 characters
constexpr int kSetupLimit = kSetupFieldBytes;           // 39 characters


MenuResult header_item() {
    // text_step gets the field itself and not a copy, so no store follows it. The footer and the
    // setup string are handled likewise.
    text_step(Help::PrintHeaderFooter, "Enter Header Line: ", settings().header.data(), kHeadingLimit, true);
    return MenuResult::Again;
}

MenuResult footer_item() {
    text_step(Help::PrintHeaderFooter, "Enter Footer Line: ", settings().footer.data(), kHeadingLimit, true);
    return MenuResult::Again;
}

MenuResult setup_item() {
    text_step(Help::PrintSetup, "Enter Setup String: ", settings().setup.data(), kSetupLimit, true);
    return MenuResult::Again;
}

bool ask_range(uint16_t help, const char* prompt, CellRange& range) {
    // The range passed in is the setting itself, so a true result means it is already in place.
    return range_step(0, help, prompt, range, StartMode::PreviousRange);
}

MenuResult border_columns_item() {
    return answered(ask_range(Help::PrintBorderRange, "Enter Border Columns: ", settings().border_columns));
}
MenuResult border_rows_item() {
    return answered(ask_range(Help::PrintBorderRange, "Enter Border Rows: ", settings().border_rows));
}

// Content and output form are independent settings, although one menu offers both: Cell-Formulas
// can be combined with Unformatted, at the cost of opening the menu twice.
template <ContentMode kMode>
MenuResult content_item() {
    g_print_job.content = kMode;
    return MenuResult::Done;
}

template <uint8_t kForm>
MenuResult output_form_item() {
    settings().output_form = kForm;
    return MenuResult::Done;
}

constexpr MenuItem kMarginsMenu[] = {
    {"Left", "Set left margin", margin_item},
    {"Right", "Set right margin", margin_item},
    {"Top", "Set top margin", margin_item},
    {"Bottom", "Set bottom margin", margin_item},
    kMenuEnd,
};

// A range given answers Done and closes this menu, so setting both borders takes two visits from
// Options.
constexpr MenuItem kBordersMenu[] = {
    {"Columns", "Set border columns to appear to the left of each range", border_columns_item},
    {"Rows", "Set border rows to appear above each range", border_rows_item},
    kMenuEnd,
};

constexpr MenuItem kOtherMenu[] = {
    {"As-Displayed", "Print range as displayed", content_item<ContentMode::AsDisplayed>},
    {"Cell-Formulas", "List cell entries, one-per-line", content_item<ContentMode::CellFormulas>},
    {"Formatted", "Print headers, footers, and page breaks", output_form_item<kOutputFormatted>},
    {"Unformatted", "Suppress headers, footers, and page breaks", output_form_item<kOutputUnformatted>},
    kMenuEnd,
};

// Header, Footer, Setup and Page-Length answer Again and the sub-menus are wrapped in stay_after,
// which keeps this menu up until Quit or ESC.
constexpr MenuItem kOptionsMenu[] = {
    {"Header", "Specify header line", header_item},
    {"Footer", "Specify footer line", footer_item},
    {"Margins", "Set left, right, top, or bottom margin", stay_after<kMarginsMenu, Help::PrintMargins>},
    {"Borders", "Print border columns and/or rows", stay_after<kBordersMenu, Help::PrintBorders>},
    {"Setup", "Specify printer setup string", setup_item},
    {"Page-Length", "Set number of lines per page", page_length_item},
    {"Other", "Cell formulas, Unformatted output", stay_after<kOtherMenu, Help::PrintOther>},
    {"Quit", "Return to Print menu", item_chosen},
    kMenuEnd,
};

// --- Clear -----------------------------------------------------------------

void clear_range() { settings().range = {}; }

void clear_borders() {
    settings().border_rows = {};
    settings().border_columns = {};
}

// The page length is a member of PrintMargins, so the first assignment restores it along with the
// margins. These settings return to configured defaults, where the ranges simply become empty.
void clear_format() {
    settings().margins = configured_print_margins();
    settings().setup = g_default_settings.setup;
}

// Does the work of the three narrower items and also resets the header, the footer, the output
// form and the content mode, which those leave alone.
MenuResult clear_all_item() {
    clear_range();
    clear_borders();
    clear_format();
    settings().header = {};
    settings().footer = {};
    settings().output_form = kOutputFormatted;
    g_print_job.content = ContentMode::AsDisplayed;
    return MenuResult::Done;
}

// Makes a menu handler of a plain void function. With the function as a template argument, each
// entry gets a handler that needs no parameters; then_again does the same for the Print menu.
template <void (*kClear)()>
MenuResult clear_item() {
    kClear();
    return MenuResult::Done;
}

constexpr MenuItem kClearMenu[] = {
    {"All", "Return all print settings to default values", clear_all_item},
    {"Range", "Cancel print range", clear_item<clear_range>},
    {"Borders", "Cancel border column and row ranges", clear_item<clear_borders>},
    {"Format", "Return margins, page length, and setup string to default settings", clear_item<clear_format>},
    kMenuEnd,
};

// --- The Print menu --------------------------------------------------------

MenuResult print_range_item() {
    ask_range(Help::PrintRange, "Enter Print range: ", settings().range);
    return MenuResult::Again;
}

template <void (*kAction)()>
MenuResult then_again() {
    kAction();
    return MenuResult::Again;
}

constexpr MenuItem kPrintMenu[] = {
    // Every item but Quit comes back to this menu.
    {"Range", "Specify a range to print", print_range_item},
    {"Line", "Advance one line", then_again<blank_line>},
    {"Page", "Advance to top of page", then_again<finish_page>},
    {"Options", "Header, Footer, Margins, Borders, Setup, Page-Length, Other", stay_after<kOptionsMenu, Help::PrintOptions>},
    {"Clear", "Reset some or all print settings", stay_after<kClearMenu, Help::PrintClear>},
    {"Align", "Reset to top of page (after adjusting paper)", then_again<align_paper>},
    {"Go", "Print the specified range", then_again<print_go>},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

void start_print_command() {
    begin_print_command();
    // Under manual recalculation the sheet is printed with the values it has, even when a
    // recalculation is due.
    if (g_program.auto_recalc && g_program.recalc_needed) recalculate();
}

// The Print menu on an open destination. Quit ends the command; ESC closes
// the destination and asks for one again.
MenuResult print_to_destination() {
    const MenuResult result = open_menu(kPrintMenu, Help::Print);
    // Closed before the result is looked at, so that Quit and ESC both pass through here.
    close_print_destination();
    // ESC leads to a new choice of destination, which needs the same start as the first one got in
    // print_command. After Quit no further printing follows, so it is left out.
    if (result == MenuResult::Again) start_print_command();
    return result;
}

MenuResult print_printer() {
    // The destination must be open before the Print menu appears, because items such as Line and
    // Go print to it at once.
    open_print_printer();
    return print_to_destination();
}

MenuResult print_file() {
    for (;;) {
        std::optional<std::string> name = prompt_file_name(Help::PrintFile, FileKind::Print, "Enter print file name: ");
        if (!name) return MenuResult::Again;
        switch (confirm_replace(FileKind::Print, *name)) {
        case Replace::Escape: continue;
        // Cancel ends the whole command, while ESC at the same question loops back to the file
        // name and ESC at the name returns to the destination menu.
        case Replace::Stop: return MenuResult::Done;
        case Replace::Proceed: break;
        }
        // Reached only once the overwrite question is settled, so a cancelled command has not
        // opened the file.
        open_print_file(*name);
        return print_to_destination();
    }
}

constexpr MenuItem kDestinationMenu[] = {
    {"Printer", "Send print output directly to printer", print_printer},
    {"File", "Send print output to file", print_file},
    kMenuEnd,
};

}  // namespace

MenuResult print_command() {
    // Serves the first destination; print_to_destination repeats it each time ESC comes back to
    // this menu.
    start_print_command();
    return open_menu(kDestinationMenu, Help::PrintDestination);
}

}  // namespace clc
