/*
 * Shows a menu table on the control panel, moves the highlight with the cursor keys and runs the
 * chosen item's handler. run_menu repeats drawing, reading a choice and running it until a handler
 * returns Done or ESC ends the menu with Again; a handler's own Again brings the same menu back
 * with its highlight kept. pick_from_menu uses the same loop and learns the choice from
 * g_menu_choice, which run_item fills before it calls the handler.
 */
#include "menus/menu_engine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {

MenuChoice g_menu_choice;
MenuHooks g_menu_hooks;

namespace {

constexpr int kItemRow = kPromptRow;
constexpr int kHelpRow = kPanelThirdRow;

struct MenuState {
    const MenuItem* table = nullptr;
    int count = 0;
    int highlighted = 0;
    std::vector<int> starts;   // each item's column on the item row, then the column after the last
};

int item_count(const MenuItem* table) {
    int n = 0;
    while (table[n].name) ++n;
    return n;
}

int name_length(const MenuItem& item) { return static_cast<int>(std::strlen(item.name)); }

// Highlight marks on the item row, cut at the right edge of the screen.
void mark_items(int column, int length, bool on) {
    // On a screen of 80 columns, 10 cells from column 75 are cut to 5, and from column 80 on
    // nothing is left to mark.
    int n = std::min(length, g_drivers.columns - column);
    if (n <= 0) return;
    int cell = kItemRow * g_drivers.columns + column;
    if (on) td_highlight_on(n, cell); else td_highlight_off(n, cell);
}

void show_items(MenuState& m) {
    set_cursor(g_drivers.columns, g_drivers.rows - 1);
    g_program.mode = Mode::Menu;
    clear_panel();
    set_output_position(0, kItemRow);
    m.starts.clear();
    for (int i = 0; i < m.count; ++i) {
        m.starts.push_back(output_position().column);
        put_text(m.table[i].name);
        put_blanks(kMenuItemGap);
    }
    m.starts.push_back(output_position().column);
}

void show_highlighted(const MenuState& m) {
    set_output_position(0, kHelpRow);
    clear_to_end_of_line();
    put_text(m.table[m.highlighted].help);
    // Unmarking the whole row first means the item highlighted before need not be remembered.
    mark_items(0, g_drivers.columns, false);
    mark_items(m.starts[m.highlighted], name_length(m.table[m.highlighted]), true);
}

// The item a cursor key moves the highlight to, or -1 for other keys.
int moved_highlight(const MenuState& m, KeyCode key) {
    // The highlight wraps at both ends: with 4 items, Left from 0 gives 3 and Right from 3 gives
    // 0.
    switch (key) {
    case Key::Left: return m.highlighted == 0 ? m.count - 1 : m.highlighted - 1;
    case Key::Right: return m.highlighted == m.count - 1 ? 0 : m.highlighted + 1;
    case Key::Home: return 0;
    case Key::End: return m.count - 1;
    default: return -1;
    }
}

int item_for_letter(const MenuState& m, KeyCode key) {
    for (int i = 0; i < m.count; ++i)
        if (static_cast<unsigned char>(m.table[i].name[0]) == key) return i;
    return -1;
}

bool runs_macro_command(KeyCode key) {
    return key == 'X' && g_program.macro_state == MacroState::Running && g_menu_hooks.run_macro_command;
}

enum class Choice { Escape, Item, MacroCommand };

// Reads keys until an item is chosen (it is then the highlighted one).
Choice read_choice(MenuState& m) {
    for (;;) {
        show_highlighted(m);
        for (;;) {
            KeyCode key = capital(next_key());
            if (key == Key::Esc) return Choice::Escape;
            if (key == Key::Enter) return Choice::Item;
            if (int moved = moved_highlight(m, key); moved >= 0) {
                m.highlighted = moved;
                // Leaves only the inner loop; the outer one then shows the new item's help line
                // and mark before the next key is read.
                break;
            }
            if (int i = item_for_letter(m, key); i >= 0) {
                m.highlighted = i;
                return Choice::Item;
            }
            // Tried after the item letters, so a menu with an X item of its own takes the key
            // first.
            if (runs_macro_command(key)) return Choice::MacroCommand;
            td_beep();
        }
    }
}

MenuResult run_item(const MenuState& m) {
    g_menu_choice = {m.table, m.highlighted};
    // A handler that opens a deeper menu changes the help context; it is put back for when this
    // menu is shown again.
    uint16_t help = g_program.help_context;
    MenuResult result = m.table[m.highlighted].handler();
    g_program.help_context = help;
    return result;
}

}  // namespace

MenuResult run_menu(const MenuItem* table, int highlighted) {
    MenuState m;
    m.table = table;
    m.count = item_count(table);
    // With no items, show_highlighted would read the null texts of the end mark.
    if (m.count == 0) return MenuResult::Again;
    if (highlighted > 0 && highlighted < m.count) m.highlighted = highlighted;
    for (;;) {
        show_items(m);
        Choice choice = read_choice(m);
        clear_panel();
        if (choice == Choice::Escape) return MenuResult::Again;
        if (choice == Choice::MacroCommand) {
            // An index left from an earlier run of the same table would otherwise pass in
            // pick_from_menu as the user's choice.
            g_menu_choice = {};
            g_menu_hooks.run_macro_command();
            return MenuResult::Done;
        }
        if (run_item(m) == MenuResult::Done) return MenuResult::Done;
    }
}

MenuResult open_menu(const MenuItem* table, uint16_t help_context, int highlighted) {
    g_program.help_context = help_context;
    return run_menu(table, highlighted);
}

MenuResult item_chosen() { return MenuResult::Done; }

MenuPick pick_from_menu(const MenuItem* table, uint16_t help_context, int highlighted) {
    MenuPick pick{open_menu(table, help_context, highlighted), std::nullopt};
    // The table is compared because a handler or macro command may have run another menu, whose
    // index means nothing here.
    if (pick.result == MenuResult::Done && g_menu_choice.table == table) pick.value = g_menu_choice.index;
    return pick;
}

}  // namespace clc
