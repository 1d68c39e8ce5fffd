// The menus of the command tree, each opened by the item that leads to it.
#pragma once
#include "menus/menu_engine.h"

namespace clc {

MenuResult worksheet_menu();
MenuResult range_menu();
MenuResult file_menu();
MenuResult print_command();
MenuResult graph_menu();
MenuResult data_menu();
MenuResult default_menu();   // /Worksheet Global Default

}  // namespace clc
