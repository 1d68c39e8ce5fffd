/*
 * Looks up the key that ended an empty entry line in a constant table and runs the paired
 * function, so a further command key takes just one more row. The entry's result goes back to the
 * caller unchanged, whichever way the key was used.
 */
#include "app/ready_commands.h"

#include "commands/command_tree.h"
#include "commands/data_keys.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "graph/graph_view.h"
#include "ui/goto_command.h"
#include "ui/pointer_keys.h"

namespace clc {
namespace {

void calc() {
    recalculate_all();
    g_program.redraw_all = true;
}

struct ReadyCommand {
    KeyCode key;
    void (*run)();
};

constexpr ReadyCommand kReadyCommands[] = {
    {'/', open_main_menu},      {Key::Goto, goto_command},     {Key::Calc, calc},
    {Key::Graph, view_graph},   {Key::Table, repeat_table},  {Key::Query, repeat_query},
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

EntryResult ready_entry_or_command() {
    EntryResult r = ready_entry(true);
    // A cancelled or stored entry stops at the first tests, so its ending key neither runs a
    // command nor moves the pointer here.
    if (!r.cancelled && !r.stored && !run_ready_command(r.key)) move_pointer(r.key);
    return r;
}

}  // namespace clc
