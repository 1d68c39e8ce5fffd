// The state of a worksheet just erased, without a screen: what every fuzz
// run starts from.
#pragma once
#include <cstdint>

#include "files/worksheet_model.h"

namespace clc::fuzzing {

// Small enough that "Memory full" is within reach of a short file.
inline constexpr uint32_t kFuzzMemory = 64 * 1024;

inline void fresh_worksheet() { reset_headless_worksheet(kFuzzMemory); }

}  // namespace clc::fuzzing
