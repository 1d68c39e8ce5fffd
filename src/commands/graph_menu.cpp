// /Graph and its sub-menus. The Graph menu comes back after each item until
// Quit or ESC. Stand-ins until the graph settings are built: prompts are
// asked and the items that would change a setting beep.
#include <array>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/format_menu.h"
#include "frame/help_contexts.h"
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "commands/file_prompts.h"
#include "frame/program_state.h"

namespace clc {
namespace {

constexpr int kNameBytes = 16;
constexpr int kTitleBytes = 40;
constexpr int kLegendBytes = 20;

// --- Graph menu items -------------------------------------------------------

struct RangeAsk {
    const char* prompt;
    uint16_t help;
};

// X, then the data ranges A to F.
constexpr std::array<RangeAsk, 7> kGraphRanges = {{
    {"Enter X-axis range: ", Help::XRange},
    {"Enter first data range: ", Help::DataRange},
    {"Enter second data range: ", Help::DataRange},
    {"Enter third data range: ", Help::DataRange},
    {"Enter fourth data range: ", Help::DataRange},
    {"Enter fifth data range: ", Help::DataRange},
    {"Enter sixth data range: ", Help::DataRange},
}};

template <int kRange>
MenuResult graph_range_item() {
    CellRange range;
    const RangeAsk& ask = kGraphRanges[kRange];
    return not_available_after(range_step(0, ask.help, ask.prompt, range, StartMode::PreviousRange));
}

constexpr MenuItem kTypeMenu[] = {
    {"Line", "Line graph", not_available},
    {"Bar", "Bar graph", not_available},
    {"XY", "XY graph", not_available},
    {"Stacked-Bar", "Stacked bar graph", not_available},
    {"Pie", "Pie chart", not_available},
    kMenuEnd,
};

constexpr MenuItem kResetMenu[] = {
    {"Graph", "Cancel all graph settings", not_available},
    {"X", "Cancel X-range", not_available},
    {"A", "Cancel A-range", not_available},
    {"B", "Cancel B-range", not_available},
    {"C", "Cancel C-range", not_available},
    {"D", "Cancel D-range", not_available},
    {"E", "Cancel E-range", not_available},
    {"F", "Cancel F-range", not_available},
    {"Quit", "Return to Graph menu", item_chosen},
    kMenuEnd,
};

MenuResult name_item(uint16_t help, const char* prompt) {
    char name[kNameBytes] = "";
    return not_available_after(text_step(help, prompt, name, kNameBytes, false));
}

MenuResult use_name() { return name_item(Help::GraphNameToUse, "Enter name of graph to make current: "); }
MenuResult create_name() { return name_item(Help::GraphNameToCreate, "Enter graph name: "); }
MenuResult delete_name() { return name_item(Help::GraphNameToDelete, "Enter name of graph to delete: "); }

constexpr MenuItem kNameMenu[] = {
    {"Use", "Make a named graph the current graph", use_name},
    {"Create", "Save the current graph as a named graph", create_name},
    {"Delete", "Delete a named graph", delete_name},
    {"Reset", "Delete all named graphs", not_available},
    kMenuEnd,
};

MenuResult save_item() {
    std::optional<std::string> name = prompt_file_name(Help::GraphSaveFile, FileKind::Graph, "Enter graph file name: ");
    return not_available_after(name.has_value());
}

// --- Options menu items -----------------------------------------------------

constexpr std::array<const char*, 6> kLegendPrompts = {
    "Enter legend for A-range: ", "Enter legend for B-range: ", "Enter legend for C-range: ",
    "Enter legend for D-range: ", "Enter legend for E-range: ", "Enter legend for F-range: ",
};

// Legend items A to F are the first six of their menu.
MenuResult legend_item() {
    char legend[kLegendBytes] = "";
    const char* prompt = kLegendPrompts[g_menu_choice.index];
    return not_available_after(text_step(Help::LegendText, prompt, legend, kLegendBytes, true));
}

constexpr MenuItem kLegendMenu[] = {
    {"A", "Set legend for A-range", legend_item},
    {"B", "Set legend for B-range", legend_item},
    {"C", "Set legend for C-range", legend_item},
    {"D", "Set legend for D-range", legend_item},
    {"E", "Set legend for E-range", legend_item},
    {"F", "Set legend for F-range", legend_item},
    kMenuEnd,
};

constexpr MenuItem kLineFormatMenu[] = {
    {"Lines", "Draw lines between data points", not_available},
    {"Symbols", "Draw symbols at data points", not_available},
    {"Both", "Draw symbols at data points and lines between data points", not_available},
    {"Neither", "Display data-labels only", not_available},
    kMenuEnd,
};

MenuResult line_format_menu() { return open_menu(kLineFormatMenu, Help::LineFormat); }

constexpr MenuItem kFormatMenu[] = {
    {"Graph", "Set format for all ranges", line_format_menu},
    {"A", "Set A-range format", line_format_menu},
    {"B", "Set B-range format", line_format_menu},
    {"C", "Set C-range format", line_format_menu},
    {"D", "Set D-range format", line_format_menu},
    {"E", "Set E-range format", line_format_menu},
    {"F", "Set F-range format", line_format_menu},
    {"Quit", "Return to Graph Options menu", item_chosen},
    kMenuEnd,
};

MenuResult title_item(const char* prompt) {
    char title[kTitleBytes] = "";
    return not_available_after(text_step(Help::TitleText, prompt, title, kTitleBytes, true));
}

MenuResult first_title() { return title_item("Enter graph title, top line: "); }
MenuResult second_title() { return title_item("Enter graph title, second line: "); }
MenuResult x_title() { return title_item("Enter X-axis title: "); }
MenuResult y_title() { return title_item("Enter Y-axis title: "); }

constexpr MenuItem kTitlesMenu[] = {
    {"First", "Specify first graph title line", first_title},
    {"Second", "Specify second graph title line", second_title},
    {"X-Axis", "Specify X-axis title", x_title},
    {"Y-Axis", "Specify Y-axis title", y_title},
    kMenuEnd,
};

constexpr MenuItem kGridMenu[] = {
    {"Horizontal", "Draw horizontal grid lines", not_available},
    {"Vertical", "Draw vertical grid lines", not_available},
    {"Both", "Draw both horizontal and vertical grid lines", not_available},
    {"Clear", "Draw no grid lines", not_available},
    kMenuEnd,
};

MenuResult limit_item(const char* prompt) {
    g_program.help_context = Help::Limit;
    double limit = 0;
    return not_available_after(value_prompt(limit, prompt, {0, kPromptRow}, true, true));
}

MenuResult lower_limit() { return limit_item("Enter Lower Limit: "); }
MenuResult upper_limit() { return limit_item("Enter Upper Limit: "); }

MenuResult scale_format() {
    g_program.help_context = Help::ScaleFormat;
    MenuAnswer<uint8_t> format = choose_format(FormatMenu::WithoutReset);
    return format.value ? not_available() : format.result;
}

// One table serves both axes.
constexpr MenuItem kAxisScaleMenu[] = {
    {"Automatic", "Scale automatically based on data ranges", not_available},
    {"Manual", "Scale according to specified Lower and Upper limits", not_available},
    {"Lower", "Set Lower limit", lower_limit},
    {"Upper", "Set Upper limit", upper_limit},
    {"Format", "Specify format for scale numbers", scale_format},
    {"Quit", "Return to Graph menu", item_chosen},
    kMenuEnd,
};

MenuResult axis_scale_menu() { return open_menu(kAxisScaleMenu, Help::AxisScale); }

constexpr NumberAsk kSkip{"Enter skip factor (1..2048): ", "Skip factor out of limits", 1, 2048};
constexpr int16_t kSkipShown = 1;   // the skip factor of a new worksheet

MenuResult skip_item() { return not_available_after(number_step(Help::Scale, kSkip, kSkipShown).has_value()); }

constexpr MenuItem kScaleMenu[] = {
    {"Y Scale", "Set Y-axis scaling", axis_scale_menu},
    {"X Scale", "Set X-axis scaling", axis_scale_menu},
    {"Skip", "Display every n-th cell in X range", skip_item},
    kMenuEnd,
};

constexpr std::array<const char*, 6> kLabelRangePrompts = {
    "Enter label range for A-range data: ", "Enter label range for B-range data: ",
    "Enter label range for C-range data: ", "Enter label range for D-range data: ",
    "Enter label range for E-range data: ", "Enter label range for F-range data: ",
};

constexpr MenuItem kLabelPlacementMenu[] = {
    {"Center", "Align center of labels with data point", not_available},
    {"Left", "Place label left of data point", not_available},
    {"Above", "Place label above data point", not_available},
    {"Right", "Place label right of data point", not_available},
    {"Below", "Place label below data point", not_available},
    kMenuEnd,
};

// Data-label items A to F are the first six of their menu.
MenuResult data_label_item() {
    CellRange range;
    const char* prompt = kLabelRangePrompts[g_menu_choice.index];
    if (!range_step(0, Help::GraphLabelRange, prompt, range, StartMode::PreviousRange)) return MenuResult::Again;
    return open_menu(kLabelPlacementMenu, Help::LabelPlacement);
}

constexpr MenuItem kDataLabelsMenu[] = {
    {"A", "Specify data-labels for A-range", data_label_item},
    {"B", "Specify data-labels for B-range", data_label_item},
    {"C", "Specify data-labels for C-range", data_label_item},
    {"D", "Specify data-labels for D-range", data_label_item},
    {"E", "Specify data-labels for E-range", data_label_item},
    {"F", "Specify data-labels for F-range", data_label_item},
    {"Quit", "Return to Graph Options menu", item_chosen},
    kMenuEnd,
};

constexpr MenuItem kOptionsMenu[] = {
    {"Legend", "Specify data-range legends", stay_after<kLegendMenu, Help::Legend>},
    {"Format", "Draw lines or symbols in Line or XY graphs", stay_after<kFormatMenu, Help::LineFormat>},
    {"Titles", "Specify graph title or axis title lines", stay_after<kTitlesMenu, Help::GraphTitles>},
    {"Grid", "Set horizontal and/or vertical grid lines", stay_after<kGridMenu, Help::Grid>},
    {"Scale", "Select scaling options (Auto, Manual, Format)", stay_after<kScaleMenu, Help::Scale>},
    {"Color", "Display graph in color", not_available},
    {"B&W", "Display graph in black and white", not_available},
    {"Data-Labels", "Specify label ranges corresponding to data ranges", stay_after<kDataLabelsMenu, Help::DataLabels>},
    {"Quit", "Return to Graph menu", item_chosen},
    kMenuEnd,
};

constexpr MenuItem kGraphMenu[] = {
    {"Type", "Set graph type", stay_after<kTypeMenu, Help::GraphType>},
    {"X", "Set X-range", graph_range_item<0>},
    {"A", "Set first data range", graph_range_item<1>},
    {"B", "Set second data range", graph_range_item<2>},
    {"C", "Set third data range", graph_range_item<3>},
    {"D", "Set fourth data range", graph_range_item<4>},
    {"E", "Set fifth data range", graph_range_item<5>},
    {"F", "Set sixth data range", graph_range_item<6>},
    {"Reset", "Cancel graph settings", stay_after<kResetMenu, Help::GraphReset>},
    {"View", "View the current graph", not_available},
    {"Save", "Save the current graph in a file for later printing", save_item},
    {"Options", "Legend, Format, Titles, Grid, Scale, Color, B&W, Data-Labels",
     stay_after<kOptionsMenu, Help::GraphOptions>},
    {"Name", "Use, Create, Delete, or Reset named graphs", stay_after<kNameMenu, Help::GraphName>},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

}  // namespace

MenuResult graph_menu() { return open_menu(kGraphMenu, Help::Graph); }

}  // namespace clc
