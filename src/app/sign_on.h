#pragma once

namespace clc {

// The box shown once at start-up until a key is pressed.
void show_sign_on();

}  // namespace clc
