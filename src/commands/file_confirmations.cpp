/*
 * Shows a two-item menu and turns the place of the item chosen into a yes or no for the caller.
 */
#include "commands/file_confirmations.h"

#include "frame/help_contexts.h"

namespace clc {
namespace {

// In both menus the second item goes ahead.
constexpr int kGoAhead = 1;

constexpr MenuItem kReplaceMenu[] = {
    {"Cancel", "Cancel command -- Leave existing file intact", item_chosen},
    {"Replace", "Erase existing file and create a new file", item_chosen},
    kMenuEnd,
};

constexpr MenuItem kEraseMenu[] = {
    {"No", "Cancel command -- Do not erase the file", item_chosen},
    {"Yes", "Erase the file", item_chosen},
    kMenuEnd,
};

MenuAnswer<bool> ask(const MenuItem* menu, uint16_t help) {
    MenuPick pick = pick_from_menu(menu, help);
    MenuAnswer<bool> answer{pick.result, std::nullopt};
    // Place 1 gives true and place 0 false. Without a choice the value stays empty, so the caller
    // can tell a menu left by ESC from a chosen No or Cancel.
    if (pick.value) answer.value = *pick.value == kGoAhead;
    return answer;
}

}  // namespace

MenuAnswer<bool> ask_replace_file() { return ask(kReplaceMenu, Help::ConfirmReplace); }
MenuAnswer<bool> ask_erase_file() { return ask(kEraseMenu, Help::ConfirmErase); }

}  // namespace clc
