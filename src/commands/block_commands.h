// The commands that erase, copy, move, insert and delete blocks of cells.
#pragma once
#include "menus/menu_engine.h"

namespace clc {

MenuResult copy_command();
MenuResult move_command();
MenuResult range_erase_command();
MenuResult insert_columns_command();
MenuResult insert_rows_command();
MenuResult delete_columns_command();
MenuResult delete_rows_command();

}  // namespace clc
