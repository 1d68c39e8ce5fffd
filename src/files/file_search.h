// Searching the current directory of a drive for files of one kind: the
// matches come in name order, which is also the order of the file list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/file_names.h"

namespace clc {

inline constexpr size_t kMaxListedFiles = 256;

// pattern is typed like a name ("*", "ab*", "b:*"). found receives the
// 8-character name, blank padded. False when there is no (further) match.
bool find_first_file(FileKind kind, std::string_view pattern, std::string& found);
bool find_next_file(std::string& found);

// Every file of the kind, at most kMaxListedFiles names of 8 characters.
std::vector<std::string> gather_file_list(FileKind kind);

}  // namespace clc
