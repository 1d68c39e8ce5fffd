// /Print: the destination menu, then the Print menu, shown again after each
// item until Quit or ESC. Stand-ins until printing is built: prompts are
// asked and the items beep.
#include <array>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/file_prompts.h"
#include "frame/help_contexts.h"

namespace clc {
namespace {

constexpr int kHeaderBytes = 241;   // at most 240 characters
constexpr int kSetupBytes = 40;

// The prompts offer the built-in default settings until there are settings.
struct MarginAsk {
    NumberAsk ask;
    int16_t shown;
};

constexpr std::array<MarginAsk, 4> kMargins = {{
    {{"Enter Left Margin (0..240): ", "Illegal left margin", 0, 240}, 4},
    {{"Enter Right Margin (0..240): ", "Illegal right margin", 0, 240}, 76},
    {{"Enter Top Margin (0..10): ", "Illegal top margin", 0, 10}, 2},
    {{"Enter Bottom Margin (0..10): ", "Illegal bottom margin", 0, 10}, 2},
}};
constexpr MarginAsk kPageLength = {{"Enter Lines per Page (20..100): ", "Illegal page length", 20, 100}, 66};

MenuResult margin_item() {
    const MarginAsk& m = kMargins[g_menu_choice.index];
    return not_available_after(number_step(Help::PrintMargin, m.ask, m.shown).has_value());
}

MenuResult page_length_item() {
    return not_available_after(number_step(Help::PrintPageLength, kPageLength.ask, kPageLength.shown).has_value());
}

MenuResult text_item(uint16_t help, const char* prompt, int limit) {
    char text[kHeaderBytes] = "";
    return not_available_after(text_step(help, prompt, text, limit, true));
}

MenuResult header_item() { return text_item(Help::PrintHeaderFooter, "Enter Header Line: ", kHeaderBytes); }
MenuResult footer_item() { return text_item(Help::PrintHeaderFooter, "Enter Footer Line: ", kHeaderBytes); }
MenuResult setup_item() { return text_item(Help::PrintSetup, "Enter Setup String: ", kSetupBytes); }

MenuResult range_item(uint16_t help, const char* prompt) {
    CellRange range;
    return not_available_after(range_step(0, help, prompt, range, StartMode::PreviousRange));
}

MenuResult border_columns_item() { return range_item(Help::PrintBorderRange, "Enter Border Columns: "); }
MenuResult border_rows_item() { return range_item(Help::PrintBorderRange, "Enter Border Rows: "); }
MenuResult print_range_item() { return range_item(Help::PrintRange, "Enter Print range: "); }

constexpr MenuItem kMarginsMenu[] = {
    {"Left", "Set left margin", margin_item},
    {"Right", "Set right margin", margin_item},
    {"Top", "Set top margin", margin_item},
    {"Bottom", "Set bottom margin", margin_item},
    kMenuEnd,
};

constexpr MenuItem kBordersMenu[] = {
    {"Columns", "Set border columns to appear to the left of each range", border_columns_item},
    {"Rows", "Set border rows to appear above each range", border_rows_item},
    kMenuEnd,
};

constexpr MenuItem kOtherMenu[] = {
    {"As-Displayed", "Print range as displayed", not_available},
    {"Cell-Formulas", "List cell entries, one-per-line", not_available},
    {"Formatted", "Print headers, footers, and page breaks", not_available},
    {"Unformatted", "Suppress headers, footers, and page breaks", not_available},
    kMenuEnd,
};

MenuResult margins_menu() { return open_menu(kMarginsMenu, Help::PrintMargins); }
MenuResult borders_menu() { return open_menu(kBordersMenu, Help::PrintBorders); }
MenuResult other_menu() { return open_menu(kOtherMenu, Help::PrintOther); }

constexpr MenuItem kOptionsMenu[] = {
    {"Header", "Specify header line", header_item},
    {"Footer", "Specify footer line", footer_item},
    {"Margins", "Set left, right, top, or bottom margin", margins_menu},
    {"Borders", "Print border columns and/or rows", borders_menu},
    {"Setup", "Specify printer setup string", setup_item},
    {"Page-Length", "Set number of lines per page", page_length_item},
    {"Other", "Cell formulas, Unformatted output", other_menu},
    {"Quit", "Return to Print menu", item_chosen},
    kMenuEnd,
};

constexpr MenuItem kClearMenu[] = {
    {"All", "Return all print settings to default values", not_available},
    {"Range", "Cancel print range", not_available},
    {"Borders", "Cancel border column and row ranges", not_available},
    {"Format", "Return margins, page length, and setup string to default settings", not_available},
    kMenuEnd,
};

constexpr MenuItem kPrintMenu[] = {
    // Every item but Quit comes back to this menu.
    {"Range", "Specify a range to print", print_range_item},
    {"Line", "Advance one line", not_available},
    {"Page", "Advance to top of page", not_available},
    {"Options", "Header, Footer, Margins, Borders, Setup, Page-Length, Other", stay_after<kOptionsMenu, Help::PrintOptions>},
    {"Clear", "Reset some or all print settings", stay_after<kClearMenu, Help::PrintClear>},
    {"Align", "Reset to top of page (after adjusting paper)", not_available},
    {"Go", "Print the specified range", not_available},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

MenuResult print_menu() { return open_menu(kPrintMenu, Help::Print); }

MenuResult print_file() {
    std::optional<std::string> name = prompt_file_name(Help::PrintFile, FileKind::Print, "Enter print file name: ");
    return not_available_after(name.has_value());
}

constexpr MenuItem kDestinationMenu[] = {
    {"Printer", "Send print output directly to printer", print_menu},
    {"File", "Send print output to file", print_file},
    kMenuEnd,
};

}  // namespace

MenuResult print_command() { return open_menu(kDestinationMenu, Help::PrintDestination); }

}  // namespace clc
