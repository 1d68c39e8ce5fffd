#include "commands/command_tree.h"

#include "commands/block_commands.h"
#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/data_keys.h"
#include "frame/program.h"
#include "ui/ready_mode.h"

namespace clc {
namespace {

namespace Help {
constexpr uint16_t Quit = 125;
constexpr uint16_t Main = 128;
}  // namespace Help

MenuResult quit_no() { resume_main_loop(); }
MenuResult quit_yes() { quit(); }

constexpr MenuItem kQuitMenu[] = {
    {"No", "Do not end Calcora session; return to READY mode", quit_no},
    {"Yes", "End Calcora session (Remember to save your worksheet first)", quit_yes},
    kMenuEnd,
};

MenuResult quit_menu() { return open_menu(kQuitMenu, Help::Quit); }

constexpr MenuItem kMainMenu[] = {
    {"Worksheet", "Global, Insert, Delete, Column-Width, Erase, Titles, Window, Status", worksheet_menu},
    {"Range", "Format, Label-Prefix, Erase, Name, Justify, Protect, Unprotect, Input", range_menu},
    {"Copy", "Copy a cell or range of cells", copy_command},
    {"Move", "Move a cell or range of cells", move_command},
    {"File", "Retrieve, Save, Combine, Xtract, Erase, List, Import, Directory", file_menu},
    {"Print", "Output a range to the printer or a print file", print_command},
    {"Graph", "Create a graph", graph_menu},
    {"Data", "Fill, Table, Sort, Query, Distribution", data_menu},
    {"Quit", "End Calcora session (Have you saved your work ?)", quit_menu},
    kMenuEnd,
};

}  // namespace

void open_main_menu() { open_menu(kMainMenu, Help::Main); }

void bind_command_keys() {
    g_ready_hooks.open_main_menu = open_main_menu;
    g_ready_hooks.repeat_table = repeat_table;
    g_ready_hooks.repeat_query = repeat_query;
}

}  // namespace clc
