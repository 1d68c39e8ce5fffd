// The menu engine: every menu of the program, the command tree's and those
// that macros build, is a table of items shown side by side on the second
// control-panel line, with the highlighted item's help line below it.
#pragma once
#include <cstdint>
#include <optional>

namespace clc {

// Done: the command finished, every open menu closes (READY follows).
// Again: the menu that called the handler is shown again.
enum class MenuResult : uint8_t { Done, Again };

using MenuHandler = MenuResult (*)();

// One entry of a menu table. The first character of the name is the key
// that chooses the item; when two names share it, the first in order wins.
// A table ends with kMenuEnd (a null name).
struct MenuItem {
    const char* name;
    const char* help;
    MenuHandler handler;
};

inline constexpr MenuItem kMenuEnd{nullptr, nullptr, nullptr};

inline constexpr int kMenuItemGap = 2;   // blanks written after each name on the item line

// The table and index of the item being run, set just before its handler is
// called, so that one handler can serve several items (A to F, the items of
// a macro's menu). Read it before opening a deeper menu.
struct MenuChoice {
    const MenuItem* table = nullptr;
    int index = 0;
};

extern MenuChoice g_menu_choice;

// Filled in by the macro engine: reads and runs one /X command from the
// running macro. Empty: "X" in a menu without an X item only beeps.
struct MenuHooks {
    void (*run_macro_command)() = nullptr;
};

extern MenuHooks g_menu_hooks;

// Shows the menu (the help context already set) and runs the handler of the
// item chosen. Returns Done when a handler did, Again when ESC left this menu.
// The item `highlighted` is lit first: a command asking its menu again after
// ESC in a later step passes the item chosen before.
MenuResult run_menu(const MenuItem* table, int highlighted = 0);

// Sets the help context, then run_menu.
MenuResult open_menu(const MenuItem* table, uint16_t help_context, int highlighted = 0);

// For menus that only choose among their items: the handler of every item.
MenuResult item_chosen();

// What a menu that chooses a value ended with: Again after ESC; Done with
// the value, or without one when a macro command closed the menu (the
// command then ends without acting).
template <class T>
struct MenuAnswer {
    MenuResult result = MenuResult::Again;
    std::optional<T> value;
};

// The index of the item chosen from a menu of item_chosen items.
using MenuPick = MenuAnswer<int>;
MenuPick pick_from_menu(const MenuItem* table, uint16_t help_context, int highlighted = 0);

}  // namespace clc
