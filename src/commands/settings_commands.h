// The commands that change display and worksheet settings, the handlers of
// their items in the Worksheet and Range menus.
#pragma once
#include <cstdint>

#include "menus/menu_engine.h"

namespace clc {

// /Worksheet Global
MenuResult global_format_command();
MenuResult global_label_prefix_command();
MenuResult global_column_width_command();

// /Worksheet Global Recalculation
MenuResult recalc_natural_command();
MenuResult recalc_columnwise_command();
MenuResult recalc_rowwise_command();
MenuResult recalc_automatic_command();
MenuResult recalc_manual_command();
MenuResult recalc_iteration_command();

// /Worksheet Global Protection
MenuResult protection_enable_command();
MenuResult protection_disable_command();

// /Worksheet Column-Width
MenuResult column_width_set_command();
MenuResult column_width_reset_command();

// /Worksheet Status
MenuResult status_command();

// /Range
MenuResult range_format_command();
MenuResult range_label_prefix_command();
MenuResult range_protect_command();
MenuResult range_unprotect_command();

}  // namespace clc
