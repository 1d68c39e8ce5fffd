// The formula unparser: formula code back to text the compiler accepts
// again, without building a tree. Each operand looks ahead for the items it
// belongs to and writes their opening texts before itself; each operator
// item writes its closing text. Parentheses come back exactly where they
// were typed, because the compiler keeps them as PAREN items.
#pragma once
#include <cstdint>
#include <span>

#include "formula/cell_address.h"
#include "sheet/cell_ref.h"

namespace clc {

// Writes the text of code (ending with END) whose relative references count
// from cell. With show_names on, a reference covering exactly a named range
// is written as the name. Damaged code is written up to the first item that
// is invalid or runs past the end of code.
void unparse_formula(std::span<const uint8_t> code, CellRef cell, bool show_names, TextSink put);

}  // namespace clc
