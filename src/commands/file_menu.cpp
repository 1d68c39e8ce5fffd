// /File: the file commands.
#include "commands/command_menus.h"
#include "commands/file_commands.h"
#include "frame/help_contexts.h"

namespace clc {
namespace {

// Each item holds its command's function, so the order can change without touching another table.
// No two items begin with the same letter: Erase has E and Xtract has X.
constexpr MenuItem kFileMenu[] = {
    {"Retrieve", "Erase the worksheet and read a worksheet file", file_retrieve_command},
    {"Save", "Store the entire worksheet in a worksheet file", file_save_command},
    {"Combine", "Incorporate all or part of a worksheet file into the worksheet", file_combine_command},
    {"Xtract", "Store a cell range in a worksheet file", file_xtract_command},
    {"Erase", "Erase a worksheet, print, or graph file", file_erase_command},
    {"List", "Display names of Calcora files on current disk", file_list_command},
    {"Import", "Read text or numbers from a print file into the worksheet", file_import_command},
    {"Directory", "Display and/or set the current directory", file_directory_command},
    kMenuEnd,
};

}  // namespace

// Hands the table to the menu engine with the File help context, and returns its result unchanged
// to the caller.
MenuResult file_menu() { return open_menu(kFileMenu, Help::File); }

}  // namespace clc
