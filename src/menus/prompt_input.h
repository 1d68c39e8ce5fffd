// What the number and width prompts share: reading a typed whole number and
// refusing one on the bottom line.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/screen_output.h"   // kPromptRow

namespace clc {

// An optional sign and decimal digits making up the whole text, whose digits
// fit in 16 bits.
std::optional<int32_t> read_whole_number(const char* text);

// The message at the start of the bottom line and a beep, until ENTER or ESC
// (other keys beep).
void refuse_input(std::string_view message);

}  // namespace clc
