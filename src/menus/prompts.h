// The typed prompts of the commands: text, bounded whole numbers, values
// (a number or a formula) and column widths. Each returns false when the
// user cancelled with ESC, leaving the caller's setting as it was.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/screen_output.h"

namespace clc {

// Writes the prompt at the output position (after clearing the rest of the
// line) and edits a text of at most limit - 1 characters there, starting
// from the buffer's text if show_current. The result replaces the buffer's
// text, NUL included.
bool text_prompt(std::string_view prompt, char* buffer, int limit, bool show_current);

// A whole number from minimum to maximum on the prompt line, ENTER taking
// the default shown. Anything else shows the failure message on the bottom
// line and asks again.
std::optional<int16_t> number_prompt(int16_t default_value, int16_t minimum, int16_t maximum,
                                     std::string_view prompt, std::string_view failure);

// The value of a typed number or formula (relative references count from
// A1) into result; show_current offers the present value, which ENTER keeps.
// A text that does not compile warns "Illegal number input" and asks again
// with retry, else reports that error.
bool value_prompt(double& result, std::string_view prompt, OutputPosition at, bool show_current, bool retry);

// A column width from 1 to 72 for the current window, shown on the worksheet
// while LEFT and RIGHT change it; ESC puts back the width it had.
bool width_prompt(std::string_view prompt, uint8_t& column_width);
bool width_prompt(std::string_view prompt, uint16_t& global_width);

}  // namespace clc
