// The confirmations the file commands ask before they overwrite or erase a
// file. Each answers true for going ahead.
#pragma once
#include "menus/menu_engine.h"

namespace clc {

// Cancel / Replace, when a file to be written exists.
MenuAnswer<bool> ask_replace_file();

// No / Yes, before a file is erased.
MenuAnswer<bool> ask_erase_file();

}  // namespace clc
