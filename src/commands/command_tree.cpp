/*
 * Holds the main menu as a constant table that pairs item texts with handlers and ends in
 * kMenuEnd. A chosen item opens a sub-menu or runs a command, and its MenuResult tells the menu
 * engine whether to go on. Quit goes through a menu of its own and leaves by an exception instead
 * of a result.
 */
#include "commands/command_tree.h"

#include "commands/block_commands.h"
#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "drivers/drivers.h"
#include "files/directories.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

// Back to the start directory, the screens cleared, and out of the main loop.
[[noreturn]] void quit() {
    // The clean-up has to come before the throw, as nothing after it runs. A separate graphics
    // display is cleared by its own call.
    set_directory(start_directory());
    if (g_drivers.graphics == Graphics::SeparateDisplay) gd_clear(false);
    clear_screen();
    throw ProgramQuit{};
}

// Neither answer comes back to the menu: No resumes the main loop, Yes ends in the throw.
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

// The menu's result is dropped, since done and ESC both end in READY.
void open_main_menu() { open_menu(kMainMenu, Help::MainMenu); }

}  // namespace clc
