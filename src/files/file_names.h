// File names as the user types them: an optional drive letter and colon,
// then up to 8 name characters. The extension comes from the file kind;
// the user never types one.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/dos_name.h"

namespace clc {

enum class FileKind : uint8_t { Print = 0, Graph = 1, Configuration = 2, Worksheet = 0xFF };

// Print at offset 0, worksheet 3, graph 6, configuration 9.
inline constexpr std::string_view kExtensions = "PRNWKSPICCNF";

// The stem of the configuration and help files.
inline constexpr std::string_view kProductStem = "CLC";

std::string_view extension_of(FileKind kind);

// A file control block's name: drive 0 is the current drive, 1 is A:.
struct FileName {
    uint8_t drive = 0;
    DosName name;
};

inline constexpr char kLastFileDrive = 'O';

// Shows WAIT, then reads the typed name (up to its end or a NUL):
// "Illegal disk name" for a drive outside A to O, "Illegal character in
// filename" for a character other than a letter, digit, '?', '_' or '*'.
// '*' fills the rest of the name with '?'; characters after the 8th are
// ignored unchecked.
FileName build_file_name(FileKind kind, std::string_view typed);

// True if the name's 8 characters could have been typed (letters, digits
// and '_', then blanks): a file list offers only names that can be opened.
bool can_be_typed(const DosName& name);

// The drive index (0 = A:) a name refers to.
int drive_of(const FileName& name);

}  // namespace clc
