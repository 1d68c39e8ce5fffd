// /Graph and its sub-menus over the current graph's settings. The Graph menu
// comes back after each item until Quit or ESC.
#include <array>
#include <cstring>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/format_menu.h"
#include "commands/file_prompts.h"
#include "drivers/drivers.h"
#include "files/file_layer.h"
#include "frame/help_contexts.h"
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "sheet/name_list.h"
#include "ui/name_chooser.h"
#include "frame/program_state.h"
#include "graph/graph_settings.h"
#include "graph/graph_view.h"
#include "graph/picture_file.h"

namespace clc {
namespace {

// Returns a reference, so the items below change the current graph in place and need no step to
// commit their settings.
GraphRecord& graph() { return current_graph(); }

// --- Graph menu items -------------------------------------------------------

struct RangeAsk {
    const char* prompt;
    uint16_t help;
};

// X, then the data ranges A to F, in the record's range order.
constexpr std::array<RangeAsk, 7> kGraphRanges = {{
    {"Enter X-axis range: ", Help::XRange},
    {"Enter first data range: ", Help::DataRange},
    {"Enter second data range: ", Help::DataRange},
    {"Enter third data range: ", Help::DataRange},
    {"Enter fourth data range: ", Help::DataRange},
    {"Enter fifth data range: ", Help::DataRange},
    {"Enter sixth data range: ", Help::DataRange},
}};

// kRange counts as kGraphRanges does: 0 is X, 1 to 6 are A to F. Fixing it at compile time gives
// each range a handler of its own without a look at g_menu_choice.
template <int kRange>
MenuResult graph_range_item() {
    // A copy, stored only when range_step succeeds, so ESC partway through leaves the graph's
    // range as it was. The Graph menu comes back in both cases.
    CellRange range = graph_range(graph(), kRange);
    const RangeAsk& ask = kGraphRanges[kRange];
    if (range_step(0, ask.help, ask.prompt, range, StartMode::PreviousRange)) set_graph_range(graph(), kRange, range);
    return MenuResult::Again;
}

// Done closes the Type menu after one choice; the stay_after entry that opened it brings the Graph
// menu back.
template <GraphType kType>
MenuResult type_item() {
    set_graph_type(graph(), kType);
    return MenuResult::Done;
}

constexpr MenuItem kTypeMenu[] = {
    {"Line", "Line graph", type_item<GraphType::Line>},
    {"Bar", "Bar graph", type_item<GraphType::Bar>},
    {"XY", "XY graph", type_item<GraphType::XY>},
    {"Stacked-Bar", "Stacked bar graph", type_item<GraphType::StackedBar>},
    {"Pie", "Pie chart", type_item<GraphType::Pie>},
    kMenuEnd,
};

MenuResult reset_graph() {
    graph() = reset_graph_record();
    // Applies just when graphics have a display of their own. The record has been reset by now, so
    // the clear goes by the fresh record's colour setting and not by that of the graph just
    // cancelled.
    if (g_drivers.graphics == Graphics::SeparateDisplay) gd_clear(graph_in_colour(graph()));
    return MenuResult::Again;
}

// A default CellRange stands for no range, here and in reset_series.
MenuResult reset_x() {
    set_graph_range(graph(), kXRange, CellRange{});
    return MenuResult::Again;
}

// Items A to F follow Graph and X.
MenuResult reset_series() {
    // Graph is item 0 and X is item 1, so A (2) gives series 0 and F (7) gives series 5. An item
    // added ahead of A would shift every series.
    const int series = g_menu_choice.index - 2;
    set_graph_range(graph(), data_range_index(series), CellRange{});
    // The label range goes with the data it labels. The legend and the line format of the series
    // are not touched here; the Graph item resets the whole record.
    set_graph_range(graph(), label_range_index(series), CellRange{});
    return MenuResult::Again;
}

// The handlers answer Again, so several settings can be cancelled in a row; Quit is the item that
// closes the menu.
constexpr MenuItem kResetMenu[] = {
    {"Graph", "Cancel all graph settings", reset_graph},
    {"X", "Cancel X-range", reset_x},
    {"A", "Cancel A-range", reset_series},
    {"B", "Cancel B-range", reset_series},
    {"C", "Cancel C-range", reset_series},
    {"D", "Cancel D-range", reset_series},
    {"E", "Cancel E-range", reset_series},
    {"F", "Cancel F-range", reset_series},
    {"Quit", "Return to Graph menu", item_chosen},
    kMenuEnd,
};

MenuResult view_item() {
    view_graph();
    return MenuResult::Again;
}

// The name typed or chosen from the named graphs (its first 15 characters
// count), or nothing after ESC. An empty name is asked for again.
std::optional<std::string> graph_name(uint16_t help, const char* prompt) {
    std::string name;
    // The name starts empty, which gets the loop to its first prompt; an empty answer then simply
    // fails to end it.
    while (name.empty()) {
        g_program.help_context = help;
        if (!name_prompt(g_named_graphs, prompt)) return std::nullopt;
        // strnlen stops at the zero byte or at kMaxNameLength, whichever comes first, so a longer
        // line is cut and a shorter one taken whole. The copy keeps the name independent of what
        // is put into the global entry line next.
        name.assign(g_entry_line, strnlen(g_entry_line, kMaxNameLength));
    }
    return name;
}

MenuResult use_name() {
    auto name = graph_name(Help::GraphNameToUse, "Enter name of graph to make current: ");
    if (!name) return MenuResult::Again;
    // This has to come before view_graph, which takes no argument and shows the current graph.
    use_named_graph(*name);
    view_graph();
    return MenuResult::Done;
}

// ESC at the name shows the Name menu again, while a name given closes it and leads back to the
// Graph menu. delete_name works the same way.
MenuResult create_name() {
    auto name = graph_name(Help::GraphNameToCreate, "Enter graph name: ");
    if (!name) return MenuResult::Again;
    create_named_graph(*name);
    return MenuResult::Done;
}

MenuResult delete_name() {
    auto name = graph_name(Help::GraphNameToDelete, "Enter name of graph to delete: ");
    if (!name) return MenuResult::Again;
    delete_named_graph(*name);
    return MenuResult::Done;
}

// Acts on all the named graphs, so unlike its neighbours it asks for no name and has no ESC path.
MenuResult reset_names() {
    reset_named_graphs();
    return MenuResult::Done;
}

constexpr MenuItem kNameMenu[] = {
    {"Use", "Make a named graph the current graph", use_name},
    {"Create", "Save the current graph as a named graph", create_name},
    {"Delete", "Delete a named graph", delete_name},
    {"Reset", "Delete all named graphs", reset_names},
    kMenuEnd,
};

MenuResult save_item() {
    for (;;) {
        std::optional<std::string> name = prompt_file_name(Help::GraphSaveFile, FileKind::Graph, "Enter graph file name: ");
        if (!name) return MenuResult::Again;
        switch (confirm_replace(FileKind::Graph, *name)) {
            case Replace::Escape: continue;
            // Cancel comes back to the Graph menu, where the same answer in /File Save ends the
            // command. ESC, one case up, restarts the loop and asks for the name again.
            case Replace::Stop: return MenuResult::Again;
            case Replace::Proceed: break;
        }
        // A false result means the picture was not saved. The beep is the sign given here, and the
        // menu comes back as after a success.
        if (!save_picture(*name)) td_beep();
        return MenuResult::Again;
    }
}

// --- Options menu items -----------------------------------------------------

constexpr std::array<const char*, kSeriesCount> kLegendPrompts = {
    "Enter legend for A-range: ", "Enter legend for B-range: ", "Enter legend for C-range: ",
    "Enter legend for D-range: ", "Enter legend for E-range: ", "Enter legend for F-range: ",
};

// Legend items A to F are the first six of their menu.
MenuResult legend_item() {
    const int series = g_menu_choice.index;
    // The legend is edited in this local buffer and stored after the prompt succeeds, so ESC
    // leaves the record's text alone.
    char legend[graph_field::kLegendBytes];
    std::string_view now = legend_text(graph(), series);
    now.copy(legend, now.size());
    // string_view::copy writes no terminator, so it is added by hand. The text in the record must
    // be at most kLegendBytes - 1 characters long for the zero to fit.
    legend[now.size()] = 0;
    if (!text_step(Help::LegendText, kLegendPrompts[series], legend, graph_field::kLegendBytes, true))
        return MenuResult::Again;
    set_legend_text(graph(), series, legend);
    return MenuResult::Done;
}

// There is no Quit item because a legend set answers Done and closes the menu. Setting two legends
// takes two visits from the Options menu.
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
    {"Lines", "Draw lines between data points", item_chosen},
    {"Symbols", "Draw symbols at data points", item_chosen},
    {"Both", "Draw symbols at data points and lines between data points", item_chosen},
    {"Neither", "Display data-labels only", item_chosen},
    kMenuEnd,
};

// In the order of the Lines / Symbols / Both / Neither menu.
constexpr SeriesFormat kLineFormats[] = {SeriesFormat::Lines, SeriesFormat::Symbols, SeriesFormat::Both,
                                         SeriesFormat::Neither};

// Item Graph sets all six ranges; A to F follow it.
MenuResult line_format_item() {
    // Read before the inner menu runs, so that it still names the range once Lines, Symbols, Both
    // or Neither has been picked.
    const int chosen = g_menu_choice.index;
    MenuPick pick = pick_from_menu(kLineFormatMenu, Help::LineFormat);
    // Nothing picked changes no series, and the inner menu's own result decides what is shown
    // next.
    if (!pick.value) return pick.result;
    // Graph is 0 and matches every series. C is 3 and matches only s = 2, since 3 == 2 + 1.
    for (int s = 0; s < kSeriesCount; ++s)
        if (chosen == 0 || chosen == s + 1) set_series_format(graph(), s, kLineFormats[*pick.value]);
    return MenuResult::Again;
}

constexpr MenuItem kFormatMenu[] = {
    {"Graph", "Set format for all ranges", line_format_item},
    {"A", "Set A-range format", line_format_item},
    {"B", "Set B-range format", line_format_item},
    {"C", "Set C-range format", line_format_item},
    {"D", "Set D-range format", line_format_item},
    {"E", "Set E-range format", line_format_item},
    {"F", "Set F-range format", line_format_item},
    {"Quit", "Return to Graph Options menu", item_chosen},
    kMenuEnd,
};

template <Title kTitle>
MenuResult title_item() {
    // In the order of the values of Title, because int(kTitle) indexes it; a value added to Title
    // needs its prompt at the same place.
    constexpr const char* kPrompts[] = {"Enter graph title, top line: ", "Enter graph title, second line: ",
                                        "Enter X-axis title: ", "Enter Y-axis title: "};
    // The same local copy and hand-set zero as in legend_item, with the same condition: the stored
    // title must be shorter than kTitleBytes.
    char title[graph_field::kTitleBytes];
    std::string_view now = title_text(graph(), kTitle);
    now.copy(title, now.size());
    title[now.size()] = 0;
    if (!text_step(Help::TitleText, kPrompts[int(kTitle)], title, graph_field::kTitleBytes, true))
        return MenuResult::Again;
    set_title_text(graph(), kTitle, title);
    return MenuResult::Done;
}

constexpr MenuItem kTitlesMenu[] = {
    {"First", "Specify first graph title line", title_item<Title::First>},
    {"Second", "Specify second graph title line", title_item<Title::Second>},
    {"X-Axis", "Specify X-axis title", title_item<Title::XAxis>},
    {"Y-Axis", "Specify Y-axis title", title_item<Title::YAxis>},
    kMenuEnd,
};

// An item replaces the grid setting as a whole: Horizontal followed by Vertical leaves vertical
// lines alone, which is why Both is an item of its own.
template <GridLines kGrid>
MenuResult grid_item() {
    set_graph_grid(graph(), kGrid);
    return MenuResult::Done;
}

constexpr MenuItem kGridMenu[] = {
    {"Horizontal", "Draw horizontal grid lines", grid_item<GridLines::Horizontal>},
    {"Vertical", "Draw vertical grid lines", grid_item<GridLines::Vertical>},
    {"Both", "Draw both horizontal and vertical grid lines", grid_item<GridLines::Both>},
    {"Clear", "Draw no grid lines", grid_item<GridLines::None>},
    kMenuEnd,
};

// Mode and limits are separate settings: this call passes no limits, and limit_item passes no
// mode. Again keeps the axis menu up, so mode, limits and format can be set in one visit.
template <Axis kAxis, bool kManual>
MenuResult scale_mode() {
    set_scale_mode(graph(), kAxis, kManual);
    return MenuResult::Again;
}

template <Axis kAxis, bool kUpper>
MenuResult limit_item() {
    g_program.help_context = Help::Limit;
    // The limit in force goes into a local variable that value_prompt may change; it reaches the
    // record only when the prompt succeeds.
    double limit = kUpper ? graph_scale(graph(), kAxis).upper : graph_scale(graph(), kAxis).lower;
    if (value_prompt(limit, kUpper ? "Enter Upper Limit: " : "Enter Lower Limit: ", {0, kPromptRow}, true, true))
        set_scale_limit(graph(), kAxis, kUpper, limit);
    return MenuResult::Again;
}

template <Axis kAxis>
MenuResult scale_format() {
    // Must be set before choose_format, which has no help parameter and uses the context it finds.
    g_program.help_context = Help::ScaleFormat;
    MenuAnswer<uint8_t> format = choose_format(FormatMenu::WithoutReset);
    // The menu's own result is dropped: with or without a format chosen, the axis menu comes back.
    if (format.value) set_scale_format(graph(), kAxis, *format.value);
    return MenuResult::Again;
}

// One table for each axis. Both show the same items, but each is bound to handlers for its own
// axis, so the handlers need not find out which menu led to them.
template <Axis kAxis>
constexpr MenuItem kAxisScaleMenu[] = {
    {"Automatic", "Scale automatically based on data ranges", scale_mode<kAxis, false>},
    {"Manual", "Scale according to specified Lower and Upper limits", scale_mode<kAxis, true>},
    {"Lower", "Set Lower limit", limit_item<kAxis, false>},
    {"Upper", "Set Upper limit", limit_item<kAxis, true>},
    {"Format", "Specify format for scale numbers", scale_format<kAxis>},
    {"Quit", "Return to Graph menu", item_chosen},
    kMenuEnd,
};

// Quit there leads back to the Options menu; ESC to the Scale menu.
template <Axis kAxis>
MenuResult axis_scale_menu() {
    return open_menu(kAxisScaleMenu<kAxis>, Help::AxisScale);
}

constexpr NumberAsk kSkip{"Enter skip factor (1..2048): ", "Skip factor out of limits", 1, kMaxSkipFactor};

MenuResult skip_item() {
    // The upper limit of 2048 fits int16_t, so neither this cast nor the one back to uint16_t
    // changes a factor within the limits.
    std::optional<int16_t> skip = number_step(Help::Scale, kSkip, int16_t(skip_factor(graph())));
    if (!skip) return MenuResult::Again;
    set_skip_factor(graph(), uint16_t(*skip));
    return MenuResult::Done;
}

constexpr MenuItem kScaleMenu[] = {
    {"Y Scale", "Set Y-axis scaling", axis_scale_menu<Axis::Y>},
    {"X Scale", "Set X-axis scaling", axis_scale_menu<Axis::X>},
    {"Skip", "Display every n-th cell in X range", skip_item},
    kMenuEnd,
};

// Color and B&W stand directly in the Options menu, with no menu of their own to close, so Again
// is what keeps Options on the screen.
template <bool kColour>
MenuResult colour_item() {
    set_graph_colour(graph(), kColour);
    return MenuResult::Again;
}

constexpr std::array<const char*, kSeriesCount> kLabelRangePrompts = {
    "Enter label range for A-range data: ", "Enter label range for B-range data: ",
    "Enter label range for C-range data: ", "Enter label range for D-range data: ",
    "Enter label range for E-range data: ", "Enter label range for F-range data: ",
};

constexpr MenuItem kLabelPlacementMenu[] = {
    {"Center", "Align center of labels with data point", item_chosen},
    {"Left", "Place label left of data point", item_chosen},
    {"Above", "Place label above data point", item_chosen},
    {"Right", "Place label right of data point", item_chosen},
    {"Below", "Place label below data point", item_chosen},
    kMenuEnd,
};

// In the order of the placement menu.
constexpr LabelAlignment kPlacements[] = {LabelAlignment::Center, LabelAlignment::Left, LabelAlignment::Above,
                                          LabelAlignment::Right, LabelAlignment::Below};

// Data-label items A to F are the first six of their menu.
MenuResult data_label_item() {
    // Taken before the range prompt and the placement menu run, as both the range and the
    // alignment are stored under it afterwards.
    const int series = g_menu_choice.index;
    CellRange range = graph_range(graph(), label_range_index(series));
    if (!range_step(0, Help::GraphLabelRange, kLabelRangePrompts[series], range, StartMode::PreviousRange))
        return MenuResult::Again;
    // Stored before the placement is asked for. ESC in the placement menu therefore keeps the new
    // range, together with the alignment the series had before.
    set_graph_range(graph(), label_range_index(series), range);
    MenuPick pick = pick_from_menu(kLabelPlacementMenu, Help::LabelPlacement);
    if (pick.value) set_label_alignment(graph(), series, kPlacements[*pick.value]);
    return MenuResult::Again;
}

// Unlike the Legend menu this one has a Quit item, because its handlers answer Again and so never
// close it themselves.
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

// Entries with a sub-menu are wrapped in stay_after and the colour items answer Again, so the
// Options menu stays up until Quit or ESC.
constexpr MenuItem kOptionsMenu[] = {
    {"Legend", "Specify data-range legends", stay_after<kLegendMenu, Help::Legend>},
    {"Format", "Draw lines or symbols in Line or XY graphs", stay_after<kFormatMenu, Help::LineFormat>},
    {"Titles", "Specify graph title or axis title lines", stay_after<kTitlesMenu, Help::GraphTitles>},
    {"Grid", "Set horizontal and/or vertical grid lines", stay_after<kGridMenu, Help::Grid>},
    {"Scale", "Select scaling options (Auto, Manual, Format)", stay_after<kScaleMenu, Help::Scale>},
    {"Color", "Display graph in color", colour_item<true>},
    {"B&W", "Display graph in black and white", colour_item<false>},
    {"Data-Labels", "Specify label ranges corresponding to data ranges", stay_after<kDataLabelsMenu, Help::DataLabels>},
    {"Quit", "Return to Graph menu", item_chosen},
    kMenuEnd,
};

// The arguments of graph_range_item are range numbers, not places in this menu: X is item 1 but
// range 0, and F is item 7 but range 6. Moving an item here therefore does not change the range it
// sets.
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
    {"View", "View the current graph", view_item},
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
