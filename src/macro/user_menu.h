// The menus a macro builds from worksheet cells with /XM.
#pragma once
#include "menus/menu_engine.h"
#include "sheet/cell_ref.h"

namespace clc {

inline constexpr int kMaxUserMenuItems = 8;

// The menu of the cells right of first (up to the first Blank), each with
// the cell below it as help line; it lives until the next call. Reports
// "Illegal menu" for no item, more than eight, names too wide for the
// screen or texts over the menu text area.
const MenuItem* build_user_menu(CellRef first);

}  // namespace clc
