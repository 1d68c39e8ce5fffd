// The two interactive pieces every file command shares: the file-name
// prompt with its list of the files of a kind, and the question asked
// before an existing file is overwritten.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_names.h"

namespace clc {

// Asks on the second control-panel line, after `prompt`, for a file of the
// kind: the default name when one is given (ENTER takes it), else a name
// chosen from the list of the kind's files on the third line, or typed.
// The help context is set first. Nothing after ESC.
std::optional<std::string> prompt_file_name(uint16_t help, FileKind kind, std::string_view prompt,
                                            std::string_view default_name = {});

// Proceed: the file does not exist, or the user chose Replace. Stop: the
// user chose Cancel (or a macro command closed the menu); the command ends.
// Escape: the caller asks for the name again.
enum class Replace : uint8_t { Proceed, Stop, Escape };

Replace confirm_replace(FileKind kind, std::string_view name);

}  // namespace clc
