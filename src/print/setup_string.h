// The printer setup string: sent to the printer before each Go, with
// "\nnn" (three decimal digits, taken modulo 256) for any byte and "\\" for
// a backslash.
#pragma once
#include <string_view>

namespace clc {

// Sends the text up to its NUL through pr_put_raw. A backslash followed by
// neither a backslash nor three digits is 'Illegal "\nnn" code in setup
// string', after the bytes before it were sent; a failing printer is
// "Printer error".
void send_setup_string(std::string_view text);

}  // namespace clc
