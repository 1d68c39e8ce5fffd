#include "ui/ready_mode.h"

#include "drivers/drivers.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "ui/cell_entry.h"
#include "ui/goto_command.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/pointer_keys.h"
#include "ui/screen_output.h"

namespace clc {

ReadyHooks g_ready_hooks;

namespace {

constexpr int kEntryRow = 1;

void run_hook(void (*hook)()) {
    if (hook) hook(); else td_beep();
}

void main_menu() { run_hook(g_ready_hooks.open_main_menu); }
void view_graph() { run_hook(g_ready_hooks.view_graph); }
void repeat_table() { run_hook(g_ready_hooks.repeat_table); }
void repeat_query() { run_hook(g_ready_hooks.repeat_query); }

void calc() {
    request_recalculation(false);
    recalculate();
    g_program.redraw_all = true;
}

struct ReadyCommand {
    KeyCode key;
    void (*run)();
};

constexpr ReadyCommand kReadyCommands[] = {
    {'/', main_menu},       {Key::Goto, goto_command},    {Key::Calc, calc},
    {Key::Graph, view_graph}, {Key::Table, repeat_table}, {Key::Query, repeat_query},
};

// Runs the command of a READY command key; false for any other key.
bool run_ready_command(KeyCode key) {
    for (const ReadyCommand& c : kReadyCommands) {
        if (c.key == key) {
            c.run();
            return true;
        }
    }
    return false;
}

}  // namespace

EntryResult ready_entry(bool commands_allowed) {
    clear_panel();
    int cursor = 0;
    int length = 0;
    for (;;) {
        set_output_position(0, kEntryRow);
        std::optional<int> n = edit_line(cursor, length, kEntryLimit, true, commands_allowed);
        if (!n) return {.cancelled = true};
        KeyCode key = g_keyboard.last_key;
        if (*n == 0) {
            if (commands_allowed && !run_ready_command(key)) move_pointer(key);
            return {.key = key};
        }
        StoreResult r = store_entry(*n);
        if (!r.stored) {
            // Back to EDIT mode on the same text, the cursor where the formula broke.
            td_beep();
            cursor = r.error_position;
            length = *n;
            continue;
        }
        request_recalculation(false);
        clear_panel();
        if (commands_allowed) move_pointer(key);
        return {.key = key, .stored = true};
    }
}

}  // namespace clc
