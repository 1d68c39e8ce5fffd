// /Data and its sub-menus. Stand-ins until the data commands are built:
// prompts are asked and the items beep.
#include <array>
#include <optional>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "frame/help_contexts.h"
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "drivers/drivers.h"
#include "sheet/worksheet_settings.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kValueRow = 2;   // the fill values sit under the fill range

// The fill values of a new worksheet.
struct FillValue {
    const char* prompt;
    double shown;
};

constexpr std::array<FillValue, 3> kFillValues = {{{"Start: ", 0}, {"Step: ", 1}, {"Stop: ", 2047}}};

MenuResult fill_command() {
    CellRange range;
    if (!range_step(0, Help::Data, "Enter Fill range: ", range, StartMode::PreviousRange)) return MenuResult::Again;
    for (size_t i = 0; i < kFillValues.size(); ++i) {
        double value = kFillValues[i].shown;
        OutputPosition at{static_cast<int>(i) * third_width(), kValueRow};
        if (!value_prompt(value, kFillValues[i].prompt, at, true, false)) return MenuResult::Again;
    }
    return not_available();
}

MenuResult table_1() {
    CellRange table, input;
    if (!range_step(0, Help::DataTable, "Enter Table range: ", table, StartMode::PreviousRange)) return MenuResult::Again;
    return not_available_after(range_step(half_width(), Help::DataTable, "Enter Input cell 1: ", input, StartMode::Cell));
}

MenuResult table_2() {
    CellRange table, input_1, input_2;
    if (!range_step(0, Help::DataTable, "Enter Table range: ", table, StartMode::PreviousRange)) return MenuResult::Again;
    if (!range_step(third_width(), Help::DataTable, "Enter Input cell 1: ", input_1, StartMode::Cell))
        return MenuResult::Again;
    return not_available_after(
        range_step(2 * third_width(), Help::DataTable, "Enter Input cell 2: ", input_2, StartMode::Cell));
}

constexpr MenuItem kTableMenu[] = {
    {"1", "One input cell, one or more dependent formulas", table_1},
    {"2", "Two input cells, one dependent formula", table_2},
    {"Reset", "Reset table ranges and disable TABLE key", not_available},
    kMenuEnd,
};

MenuResult range_item(uint16_t help, const char* prompt) {
    CellRange range;
    return not_available_after(range_step(0, help, prompt, range, StartMode::PreviousRange));
}

// A sort order byte: 0xFF ascending, 0x00 descending.
constexpr uint8_t kAscending = 0xFF;
constexpr uint8_t kDescending = 0x00;

// "Enter Sort order (A or D): " with the order's letter; A or D changes the
// letter, Enter takes it, Esc cancels (nothing), other keys beep.
std::optional<uint8_t> order_prompt(uint8_t order) {
    for (;;) {
        set_output_position(half_width(), kPromptRow);
        put_text("Enter Sort order (A or D): ");
        put_char(order == kDescending ? 'D' : 'A');
        clear_to_end_of_line();
        set_cursor(output_position().column - 1, kPromptRow);
        const KeyCode key = next_key();
        if (key == Key::Enter) return order;
        if (key == Key::Esc) return std::nullopt;
        if (key == 'A' || key == 'a') {
            order = kAscending;
        } else if (key == 'D' || key == 'd') {
            order = kDescending;
        } else {
            td_beep();
        }
    }
}

// A key column and its order; Esc at the order goes back to the column.
MenuResult sort_key(const char* prompt, const SortKey& current) {
    CellRange key = current.key;
    for (;;) {
        if (!range_step(0, Help::DataSort, prompt, key, StartMode::PreviousRange)) return MenuResult::Again;
        if (order_prompt(current.order)) return not_available();
    }
}

MenuResult sort_data_range() { return range_item(Help::DataSort, "Enter Data range: "); }
MenuResult sort_primary_key() {
    return sort_key("Enter Primary sort key address: ", g_worksheet_settings.primary_key);
}
MenuResult sort_secondary_key() {
    return sort_key("Enter Secondary sort key address: ", g_worksheet_settings.secondary_key);
}

constexpr MenuItem kSortMenu[] = {
    {"Data-Range", "Specify records to be sorted", sort_data_range},
    {"Primary-Key", "Specify primary sort key column", sort_primary_key},
    {"Secondary-Key", "Specify secondary sort key column", sort_secondary_key},
    {"Reset", "Cancel sort range and keys", not_available},
    {"Go", "Perform sort and return to READY mode", not_available},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

MenuResult query_input() { return range_item(Help::DataQuery, "Enter Input range: "); }
MenuResult query_criterion() { return range_item(Help::DataQuery, "Enter Criterion range: "); }
MenuResult query_output() { return range_item(Help::DataQuery, "Enter Output range: "); }

constexpr MenuItem kQueryDeleteMenu[] = {
    {"Cancel", "Do NOT delete any records, return to Data Query menu", item_chosen},
    {"Delete", "Delete records and contract Input range", not_available},
    kMenuEnd,
};

constexpr MenuItem kQueryMenu[] = {
    {"Input", "Set the range containing data records", query_input},
    {"Criterion", "Set the range containing criteria", query_criterion},
    {"Output", "Set the range to which extracted records are copied", query_output},
    {"Find", "Highlight each record matching criteria", not_available},
    {"Extract", "Copy all records that match criteria to Output range", not_available},
    {"Unique", "Copy all records that match criteria to Output range, eliminating duplicates", not_available},
    {"Delete", "Delete all records that match criteria", stay_after<kQueryDeleteMenu, Help::DataQueryDelete>},
    {"Reset", "Cancel Input, Criterion, and Output ranges", not_available},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

// ESC at the bin range asks for the values range again.
MenuResult distribution_command() {
    CellRange values, bins;
    for (;;) {
        if (!range_step(0, Help::Data, "Enter Values range: ", values, StartMode::PreviousRange))
            return MenuResult::Again;
        if (range_step(half_width(), Help::Data, "Enter Bin range: ", bins, StartMode::PreviousRange))
            return not_available();
    }
}

MenuResult table_menu() { return open_menu(kTableMenu, Help::DataTable); }
MenuResult sort_menu() { return open_menu(kSortMenu, Help::DataSort); }
MenuResult query_menu() { return open_menu(kQueryMenu, Help::DataQuery); }

constexpr MenuItem kDataMenu[] = {
    {"Fill", "Fill a range with numbers", fill_command},
    {"Table", "Create a table of values", table_menu},
    {"Sort", "Sort data records", sort_menu},
    {"Query", "Find all data records satisfying given criteria", query_menu},
    {"Distribution", "Calculate frequency distribution of a range", distribution_command},
    kMenuEnd,
};

}  // namespace

MenuResult data_menu() { return open_menu(kDataMenu, Help::Data); }

}  // namespace clc
