// The File menu's commands, each a handler of the menu engine: Esc in a
// command's first step goes back to the File menu, in a later step to the
// step before it.
#pragma once
#include "menus/menu_engine.h"

namespace clc {

MenuResult file_retrieve_command();
MenuResult file_save_command();
MenuResult file_combine_command();
MenuResult file_xtract_command();
MenuResult file_erase_command();
MenuResult file_list_command();
MenuResult file_import_command();
MenuResult file_directory_command();

}  // namespace clc
