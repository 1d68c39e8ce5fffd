// The root of the command tree: the main menu behind the slash key.
#pragma once

namespace clc {

// The main menu and the commands under it, until one is done or ESC leaves it.
void open_main_menu();

// Binds the slash key of READY mode to the main menu; called at start-up.
void bind_command_keys();

}  // namespace clc
