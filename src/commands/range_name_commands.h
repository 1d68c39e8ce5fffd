// /Range Name and its items.
#pragma once
#include "menus/menu_engine.h"

namespace clc {

MenuResult range_name_menu();

}  // namespace clc
