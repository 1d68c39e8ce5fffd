// What the number and width prompts share: reading a typed whole number.
#pragma once
#include <cstdint>
#include <optional>

#include "ui/screen_output.h"   // kPromptRow

namespace clc {

// An optional sign and decimal digits making up the whole text, whose digits
// fit in 16 bits.
std::optional<int32_t> read_whole_number(const char* text);

}  // namespace clc
