// Numbered help screens to the bytes of CLC.HLP, coded with a prefix code
// built from the symbol frequencies of all the screens' text.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "help_source.h"

namespace clc::help_compiler {

// False with a message when the screens do not fit the file format.
bool encode_help_file(const std::vector<SourceScreen>& screens, const std::map<std::string, uint16_t>& numbers,
                      std::vector<uint8_t>& file, std::string& message);

}  // namespace clc::help_compiler
