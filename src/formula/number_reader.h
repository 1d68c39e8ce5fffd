// The number reader shared by formula constants, cell entry, /Data Fill and
// text import: optional blanks and one "$", a sign, digits with at most one
// ".", an optional "%" and an optional exponent from -99 to 99.
#pragma once

namespace clc {

// Reads a number at text (NUL-terminated). On success the number stack holds
// exactly the number and the position of the first character not used is
// returned; on failure the stack is empty and the result is nullptr. Callers
// that need a whole entry to be a number check that the result points at NUL.
const char* read_number(const char* text);

}  // namespace clc
