// /Data and its sub-menus, and the TABLE and QUERY keys that repeat the
// last table and query.
#include <array>
#include <optional>

#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/data_keys.h"
#include "data/data_fill.h"
#include "data/data_query.h"
#include "data/data_sort.h"
#include "data/data_table.h"
#include "data/distribution.h"
#include "data/find_mode.h"
#include "drivers/drivers.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "menus/prompt_input.h"
#include "menus/prompts.h"
#include "number/number_stack.h"
#include "sheet/worksheet_settings.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kValueRow = kPanelThirdRow;   // the fill values sit under the fill range

WorksheetSettings& settings() { return g_worksheet_settings; }

// The prompts in turn; ESC goes back to the one before, from the first to
// the menu.
template <size_t N>
bool ask_in_turn(const std::array<bool (*)(), N>& steps) {
    // The index moves forward on an answer and back on ESC: yes, ESC, yes, yes, yes over three
    // steps visits 0, 1, 0, 1, 2. Answers already given stay stored, because the steps write to
    // the settings themselves.
    size_t i = 0;
    while (i < N) {
        if (steps[i]())
            ++i;
        else if (i == 0)
            return false;
        else
            --i;
    }
    return true;
}

// The stored range is both the starting point of the prompt and the place of the answer, so the
// next Fill offers it again.
bool ask_fill_range() {
    return range_step(0, Help::Data, "Enter Fill range: ", settings().fill_range, StartMode::PreviousRange);
}

// Each value is kept as soon as it is entered.
template <double FillValues::*kValue, int kThird>
bool ask_fill_value() {
    // kThird picks both the text and the column: with 80 columns Start sits at 0, Step at 26 and
    // Stop at 52, side by side on one row.
    static constexpr const char* kPrompts[] = {"Start: ", "Step: ", "Stop: "};
    const OutputPosition at{kThird * third_width(), kValueRow};
    return value_prompt(settings().fill.*kValue, kPrompts[kThird], at, true, false);
}

MenuResult fill_command() {
    // The order here is the order on screen and the way back: ESC at Stop asks Step again, ESC at
    // the range returns to the menu with nothing filled.
    constexpr std::array<bool (*)(), 4> kSteps = {ask_fill_range, ask_fill_value<&FillValues::start, 0>,
                                                  ask_fill_value<&FillValues::step, 1>,
                                                  ask_fill_value<&FillValues::stop, 2>};
    if (!ask_in_turn(kSteps)) return MenuResult::Again;
    fill_range(settings().fill_range, settings().fill);
    return MenuResult::Done;
}

bool ask_table_range() {
    return range_step(0, Help::DataTable, "Enter Table range: ", settings().data_table.table, StartMode::PreviousRange);
}

// An input cell is kept as a one-cell range.
template <CellRange DataTableSettings::*kCell>
bool ask_input_cell(int column, const char* prompt) {
    // A reference into the settings, so an accepted answer is stored without a further copy.
    CellRange& cell = settings().data_table.*kCell;
    if (!range_step(column, Help::DataTable, prompt, cell, StartMode::Cell)) return false;
    // Pointing may give a wider range; it is cut to its first corner, so columns 1 to 3 and rows 4
    // to 9 become column 1, row 4.
    cell = {cell.first_col, cell.first_row, cell.first_col, cell.first_row};
    return true;
}

// ask_in_turn takes functions without parameters, so these fix the column and the text. With 80
// columns a lone input cell is asked at 40; a pair is asked at 26 and 52, leaving room for the
// table range on the left.
bool ask_input_1_of_1() { return ask_input_cell<&DataTableSettings::input_1>(half_width(), "Enter Input cell 1: "); }
bool ask_input_1_of_2() { return ask_input_cell<&DataTableSettings::input_1>(third_width(), "Enter Input cell 1: "); }
bool ask_input_2_of_2() {
    return ask_input_cell<&DataTableSettings::input_2>(2 * third_width(), "Enter Input cell 2: ");
}

// Shared by the table commands and the TABLE key, so a table that cannot be run beeps in both
// cases.
void run_table() {
    if (!run_data_table(settings().data_table)) td_beep();
}

template <uint8_t kKind, size_t N>
MenuResult table_command(const std::array<bool (*)(), N>& steps) {
    // Stored before the first prompt, so the kind stays changed even when ESC leads back to the
    // menu.
    settings().data_table.kind = kKind;
    if (!ask_in_turn(steps)) return MenuResult::Again;
    run_table();
    return MenuResult::Done;
}

MenuResult table_1() { return table_command<kTable1>(std::array<bool (*)(), 2>{ask_table_range, ask_input_1_of_1}); }
MenuResult table_2() {
    return table_command<kTable2>(std::array<bool (*)(), 3>{ask_table_range, ask_input_1_of_2, ask_input_2_of_2});
}

// Clears the kind, the table range and the input cells in one assignment; the TABLE key then finds
// no defined table.
MenuResult table_reset() {
    settings().data_table = {};
    return MenuResult::Done;
}

constexpr MenuItem kTableMenu[] = {
    {"1", "One input cell, one or more dependent formulas", table_1},
    {"2", "Two input cells, one dependent formula", table_2},
    {"Reset", "Reset table ranges and disable TABLE key", table_reset},
    kMenuEnd,
};

// A range setting from its prompt; the menu stays.
MenuResult range_item(uint16_t help, const char* prompt, CellRange& range) {
    // The prompt's result can be ignored: ESC leaves the range as it was, and the menu is shown
    // again either way.
    range_step(0, help, prompt, range, StartMode::PreviousRange);
    return MenuResult::Again;
}

// "Enter Sort order (A or D): " with the order's letter; A or D changes the
// letter, Enter takes it, Esc cancels (nothing), other keys beep.
std::optional<uint8_t> order_prompt(uint8_t order) {
    // The whole prompt is written anew in each round, which is how a changed letter reaches the
    // screen. The new order lives in the parameter until Enter returns it, so Esc loses it.
    for (;;) {
        set_output_position(half_width(), kPromptRow);
        put_text("Enter Sort order (A or D): ");
        put_char(order == kDescending ? 'D' : 'A');
        clear_to_end_of_line();
        // Output stands one past the letter, so one column back puts the cursor on it: from column
        // 40 the 27 characters of text end at 66, the letter is at 67 and output at 68.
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

// A key column and its order; ESC at the order goes back to the column.
MenuResult sort_key(const char* prompt, SortKey& setting) {
    // Works on a copy so that column and order are stored together. After ESC at the order, the
    // column just pointed at is offered again, while the setting still holds the old pair.
    CellRange key = setting.key;
    for (;;) {
        if (!range_step(0, Help::DataSort, prompt, key, StartMode::PreviousRange)) return MenuResult::Again;
        if (std::optional<uint8_t> order = order_prompt(setting.order)) {
            setting = {key, *order};
            return MenuResult::Again;
        }
    }
}

MenuResult sort_data_range() { return range_item(Help::DataSort, "Enter Data range: ", settings().sort_range); }
MenuResult sort_primary_key() { return sort_key("Enter Primary sort key address: ", settings().primary_key); }
MenuResult sort_secondary_key() { return sort_key("Enter Secondary sort key address: ", settings().secondary_key); }

// The order bytes stay.
MenuResult sort_reset() {
    settings().sort_range = {};
    // Because the order is kept, the next order prompt starts from the letter last chosen.
    settings().primary_key.key = {};
    settings().secondary_key.key = {};
    return MenuResult::Again;
}

MenuResult sort_go() {
    WorksheetSettings& s = settings();
    // The data range and primary key are required. The secondary key is optional and is passed on
    // even when it is not set.
    if (!s.sort_range.is_set() || !s.primary_key.key.is_set()) {
        td_beep();
        return MenuResult::Again;
    }
    // This is the function with three arguments that does the sort; the menu handler of the same
    // name takes none.
    sort_data_range(s.sort_range, s.primary_key, s.secondary_key);
    g_program.redraw_all = true;
    return MenuResult::Done;
}

constexpr MenuItem kSortMenu[] = {
    {"Data-Range", "Specify records to be sorted", sort_data_range},
    {"Primary-Key", "Specify primary sort key column", sort_primary_key},
    {"Secondary-Key", "Specify secondary sort key column", sort_secondary_key},
    {"Reset", "Cancel sort range and keys", sort_reset},
    {"Go", "Perform sort and return to READY mode", sort_go},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

QuerySettings& query() { return settings().query; }

MenuResult query_input() { return range_item(Help::DataQuery, "Enter Input range: ", query().input); }
MenuResult query_criterion() { return range_item(Help::DataQuery, "Enter Criterion range: ", query().criterion); }
MenuResult query_output() { return range_item(Help::DataQuery, "Enter Output range: ", query().output); }

// Shared by the menu items and the QUERY key. The redraw is requested even when the extract is
// refused with a beep.
void run_extract(bool unique) {
    if (!extract_records(query(), unique)) td_beep();
    g_program.redraw_all = true;
}

void run_delete() {
    if (!delete_records(query())) td_beep();
    g_program.redraw_all = true;
}

MenuResult query_find() {
    find_records(query());
    return MenuResult::Again;
}

// The flag is a template argument because a menu item takes a handler without parameters; one body
// serves both Extract and Unique.
template <bool kUnique>
MenuResult query_extract() {
    run_extract(kUnique);
    return MenuResult::Again;
}

MenuResult query_delete() {
    run_delete();
    return MenuResult::Done;
}

// Replaces the whole structure, so last_query returns to its initial value along with the three
// ranges.
MenuResult query_reset() {
    query() = {};
    return MenuResult::Again;
}

// Reached from the query menu through stay_after, so Cancel and Delete both lead back there. The
// QUERY key opens it directly, with no menu behind it.
constexpr MenuItem kQueryDeleteMenu[] = {
    {"Cancel", "Do NOT delete any records, return to Data Query menu", item_chosen},
    {"Delete", "Delete records and contract Input range", query_delete},
    kMenuEnd,
};

constexpr MenuItem kQueryMenu[] = {
    {"Input", "Set the range containing data records", query_input},
    {"Criterion", "Set the range containing criteria", query_criterion},
    {"Output", "Set the range to which extracted records are copied", query_output},
    {"Find", "Highlight each record matching criteria", query_find},
    {"Extract", "Copy all records that match criteria to Output range", query_extract<false>},
    {"Unique", "Copy all records that match criteria to Output range, eliminating duplicates", query_extract<true>},
    {"Delete", "Delete all records that match criteria", stay_after<kQueryDeleteMenu, Help::DataQueryDelete>},
    {"Reset", "Cancel Input, Criterion, and Output ranges", query_reset},
    {"Quit", "Return to READY mode", item_chosen},
    kMenuEnd,
};

// ESC at the bin range asks for the values range again.
MenuResult distribution_command() {
    WorksheetSettings& s = settings();
    // Both ranges are stored as they are entered, so going back from the bins offers the values
    // range just given. The count starts once both are accepted.
    for (;;) {
        if (!range_step(0, Help::Data, "Enter Values range: ", s.distribution_values, StartMode::PreviousRange))
            return MenuResult::Again;
        if (range_step(half_width(), Help::Data, "Enter Bin range: ", s.distribution_bins, StartMode::PreviousRange))
            break;
    }
    count_distribution(s.distribution_values, s.distribution_bins);
    return MenuResult::Done;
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

void repeat_table() {
    reset_number_stack();
    // An undefined table beeps without being run; a defined one can still beep from run_table.
    if (table_defined(settings().data_table))
        run_table();
    else
        td_beep();
}

void repeat_query() {
    reset_number_stack();
    // Repeats the query on the stored ranges without asking for them. Delete alone goes through
    // its confirmation menu first, since it removes records; a value that names no query beeps.
    switch (query().last_query) {
    case LastQuery::Find: find_records(query()); break;
    case LastQuery::Extract: run_extract(false); break;
    case LastQuery::Delete: open_menu(kQueryDeleteMenu, Help::DataQueryDelete); break;
    case LastQuery::Unique: run_extract(true); break;
    default: td_beep(); break;
    }
}

}  // namespace clc
