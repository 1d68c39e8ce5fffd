// The formula compiler: typed text to formula code in one pass, with an
// operator-precedence parser over an explicit parse stack. Addresses, range
// names, function names and constants are all resolved here, so the code
// holds only coordinates, opcodes and numbers.
#pragma once
#include <array>
#include <cstdint>

#include "sheet/cell_ref.h"
#include "sheet/formula_record.h"

namespace clc {

inline constexpr int kCompileBufferBytes = kMaxFormulaCode;
inline constexpr int kParseStackEntries = 99;   // the start marker included

// The code of the last formula compiled.
extern std::array<uint8_t, kCompileBufferBytes> g_compile_buffer;

struct CompileResult {
    bool ok = false;
    uint16_t length = 0;      // ok: bytes of code in g_compile_buffer, END included
    int error_position = 0;   // not ok: offset in the text where parsing stopped
};

// Compiles NUL-terminated text whose relative references count from origin.
// A syntax error is a result (the line editor puts the cursor there); code
// beyond the buffer or nesting beyond the parse stack reports "Formula too
// long" and does not return.
CompileResult compile_formula(const char* text, CellRef origin);

}  // namespace clc
