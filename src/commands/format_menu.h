// The format menu and the label-prefix menu, shared by the commands that
// set a display format or a label alignment. Both carry the help context
// of the command that opens them.
#pragma once
#include <cstdint>

#include "menus/menu_engine.h"

namespace clc {

// /Range Format offers Reset (back to the global format); the global
// format and the graph scales do not.
enum class FormatMenu : uint8_t { WithoutReset, WithReset };

// A format code (the format byte without its protection bit); the decimal
// places are asked for the formats that have them.
// With `item`, that item is lit first and the one chosen is put there.
MenuAnswer<uint8_t> choose_format(FormatMenu variant, int* item = nullptr);

// The label prefix: apostrophe (left), quotation mark (right), caret (centre).
// `item` is the item lit first, and the one chosen afterwards.
MenuAnswer<char> choose_prefix(int& item);

}  // namespace clc
