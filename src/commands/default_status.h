// /Worksheet Global Default Status: every default setting over the
// worksheet area until a key is pressed.
#pragma once
#include "menus/menu_engine.h"

namespace clc {

MenuResult default_status_command();

}  // namespace clc
