// Formulas typed at a value prompt belong to no cell: they are compiled and
// evaluated as if they stood in A1.
#pragma once
#include <optional>

namespace clc {

// The value of the NUL-terminated formula text; nothing if it does not
// compile.
std::optional<double> prompt_formula_value(const char* text);

}  // namespace clc
