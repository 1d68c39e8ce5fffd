/*
 * Parses a typed name into a blank-padded name with its kind's extension, and resolves the drive
 * it refers to. Errors leave through report_error, so a caller never receives a half-built name.
 * Typing and listing share one character test, which keeps the file list in step with what can be
 * opened.
 */
#include "files/file_names.h"

#include "frame/error.h"
#include "platform/code_page_437.h"
#include "platform/host_drives.h"
#include "ui/indicators.h"

namespace clc {
namespace {

// Accepts capitals only, so typed text must go through upper_case first.
bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '?' || c == '_';
}

// The offsets follow the order of the extension string, not the enum values: Graph is 1 but starts
// at 6.
int extension_offset(FileKind kind) {
    switch (kind) {
    case FileKind::Print: return 0;
    case FileKind::Worksheet: return 3;
    case FileKind::Graph: return 6;
    case FileKind::Configuration: return 9;
    }
    return 3;
}

}  // namespace

std::string_view extension_of(FileKind kind) { return kExtensions.substr(extension_offset(kind), kExtensionLength); }

FileName build_file_name(FileKind kind, std::string_view typed) {
    show_wait();
    typed = typed.substr(0, typed.find('\0'));
    FileName file{0, blank_dos_name()};
    if (typed.size() >= 2 && typed[1] == ':') {
        char letter = upper_case(typed[0]);
        if (letter < 'A' || letter > kLastFileDrive) report_error(Err::IllegalDiskName);
        // Stored one higher than the drive index because 0 means the current drive: "B:" gives 2,
        // which drive_of turns back into 1.
        file.drive = static_cast<uint8_t>(letter - 'A' + 1);
        typed.remove_prefix(2);
    }
    for (int i = 0; i < kNameLength && i < static_cast<int>(typed.size()); ++i) {
        char c = upper_case(typed[i]);
        if (c == '*') {
            for (int j = i; j < kNameLength; ++j) file.name.chars[j] = '?';
            break;
        }
        if (!is_name_char(c)) report_error(Err::IllegalFilenameChar);
        file.name.chars[i] = c;
    }
    std::string_view extension = extension_of(kind);
    std::copy(extension.begin(), extension.end(), file.name.chars.begin() + kNameLength);
    return file;
}

bool can_be_typed(const DosName& name) {
    // '?' needs its own test because is_name_char admits it as a wildcard.
    for (int i = 0; i < kNameLength && name.chars[i] != ' '; ++i)
        if (name.chars[i] == '?' || !is_name_char(name.chars[i])) return false;
    return true;
}

int drive_of(const FileName& name) { return name.drive == 0 ? host_current_drive() : name.drive - 1; }

}  // namespace clc
