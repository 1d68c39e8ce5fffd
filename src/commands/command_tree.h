// The root of the command tree: the main menu behind the slash key.
#pragma once

namespace clc {

// The main menu and the commands under it, until one is done or ESC leaves it.
void open_main_menu();

}  // namespace clc
