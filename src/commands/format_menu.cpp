/*
 * Runs the menus for a display format or a label prefix and turns the item picked into a code byte
 * or a prefix character. The format handlers return just a MenuResult, so they leave the code and
 * their item number in two globals, which choose_format collects after run_menu. It empties the
 * code first, so one found afterwards belongs to this run. The prefix menu needs no such handover,
 * since pick_from_menu gives the item number directly.
 */
#include "commands/format_menu.h"

#include <algorithm>
#include <array>

#include "commands/command_steps.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"

namespace clc {
namespace {

constexpr int16_t kDefaultDecimals = 2;
constexpr NumberAsk kDecimals{"Enter number of decimal places (0..15): ", "Illegal number of decimal places", 0, 15};

// Format codes by menu item, in menu order; the decimals are added to the
// first code of a type. The Date item's codes are those of the date menu.
constexpr std::array<uint8_t, 10> kItemCodes = {0x00, 0x10, 0x20, 0x40, 0x71, 0x70, 0x30, 0x00, 0x75, 0x7F};
constexpr std::array<uint8_t, 3> kDateCodes = {0x72, 0x73, 0x74};
constexpr std::array<char, 3> kPrefixes = {'\'', '"', '^'};

std::optional<uint8_t> g_chosen_code;   // set by the item handlers
int g_chosen_item = 0;                  // the format menu's item, set by its handlers

MenuResult format_with_decimals() {
    g_chosen_item = g_menu_choice.index;
    uint8_t type = kItemCodes[g_menu_choice.index];
    std::optional<int16_t> decimals = number_step(g_program.help_context, kDecimals, kDefaultDecimals);
    if (!decimals) return MenuResult::Again;
    // Currency with 2 places is 0x20 + 2 = 0x22. The limit of 15 keeps the sum within the type:
    // 0x20 + 15 = 0x2F.
    g_chosen_code = static_cast<uint8_t>(type + *decimals);
    return MenuResult::Done;
}

MenuResult plain_format() {
    g_chosen_item = g_menu_choice.index;
    g_chosen_code = kItemCodes[g_menu_choice.index];
    return MenuResult::Done;
}

constexpr MenuItem kDateMenu[] = {
    {"1 (DD-MMM-YY)", "Day-Month-Year", item_chosen},
    {"2 (DD-MMM)", "Day-Month", item_chosen},
    {"3 (MMM-YY)", "Month-Year", item_chosen},
    kMenuEnd,
};

MenuResult date_format() {
    // Noted before the date menu runs, so that it holds Date's place in the format menu whatever
    // the inner menu does with g_menu_choice.
    g_chosen_item = g_menu_choice.index;
    MenuPick pick = pick_from_menu(kDateMenu, Help::DateFormat);
    // Indexed by the date menu's item: DD-MMM is 1 and gives 0x73. Date's own entry in kItemCodes
    // is not read.
    if (pick.value) g_chosen_code = kDateCodes[*pick.value];
    return pick.result;
}

constexpr std::array<MenuItem, 9> kFormatItems = {{
    {"Fixed", "Fixed number of decimal places (x.xx)", format_with_decimals},
    {"Scientific", "Exponential format (x.xxE+xx)", format_with_decimals},
    {"Currency", "Currency format ($x,xxx.xx)", format_with_decimals},
    {",", "Commas inserted; negative values parenthesized (x,xxx.xx)", format_with_decimals},
    {"General", "Standard format (x.xx or x.xxExx)", plain_format},
    {"+/-", "Horizontal bar graph format (+++ or ---)", plain_format},
    {"Percent", "Percent format (x.xx%)", format_with_decimals},
    {"Date", "Date formats", date_format},
    {"Text", "Display formula instead of value", plain_format},
}};

constexpr MenuItem kResetItem = {"Reset", "Use global format", plain_format};

// The shared items, Reset in the range variant, then the end of the table.
template <bool kWithReset>
constexpr auto format_table() {
    // One slot beyond the 9 shared items for the end mark, two with Reset. Reset thus lands at
    // index 9, where kItemCodes holds 0x7F.
    std::array<MenuItem, kFormatItems.size() + (kWithReset ? 2 : 1)> table{};
    std::copy(kFormatItems.begin(), kFormatItems.end(), table.begin());
    if constexpr (kWithReset) table[kFormatItems.size()] = kResetItem;
    table.back() = kMenuEnd;
    return table;
}

constexpr auto kFormatMenu = format_table<false>();
constexpr auto kRangeFormatMenu = format_table<true>();

constexpr MenuItem kPrefixMenu[] = {
    {"Left", "Align labels with left edges of cells", item_chosen},
    {"Right", "Align labels with right edges of cells", item_chosen},
    {"Center", "Center labels in cells", item_chosen},
    kMenuEnd,
};

}  // namespace

MenuAnswer<uint8_t> choose_format(FormatMenu variant, int* item) {
    g_chosen_code.reset();
    const MenuItem* table = variant == FormatMenu::WithReset ? kRangeFormatMenu.data() : kFormatMenu.data();
    MenuResult result = run_menu(table, item ? *item : 0);
    if (item && g_chosen_code) *item = g_chosen_item;
    // A code is handed on just with Done, so a caller that finds a value need not look at the
    // result.
    return {result, result == MenuResult::Done ? g_chosen_code : std::nullopt};
}

MenuAnswer<char> choose_prefix(int& item) {
    MenuPick pick = pick_from_menu(kPrefixMenu, g_program.help_context, item);
    MenuAnswer<char> answer{pick.result, std::nullopt};
    if (pick.value) answer.value = kPrefixes[item = *pick.value];
    return answer;
}

}  // namespace clc
