// Numbered user-visible failures and their fixed messages.
#pragma once
#include <string_view>

namespace clc {

enum class Err : int {
    MemoryFull = 0,
    FormulaTooLong = 1,
    NotValidWorksheet = 2,
    IllegalAddress = 3,
    ParseStackFull = 4,
    WorksheetFull = 5,
    InputLineTooLong = 6,
    DiskFull = 7,
    PartOfFileMissing = 8,
    CannotCreateFile = 9,
    FileDoesNotExist = 10,
    FileCloseError = 11,
    CannotDeleteFile = 12,
    IllegalDiskName = 13,
    NoFilesOfType = 14,
    CannotReadHelp = 15,
    NumberStackFull = 16,
    RangeNameExists = 17,
    RangeNameMissing = 18,
    IllegalFileFormat = 19,
    PrinterError = 20,
    IllegalMenu = 21,
    IllegalFormula = 22,
    KeyColumnOutside = 23,
    IllegalNumberInput = 24,
    ComputationError = 25,
    UnrecognizedKeyName = 26,
    TooManyFields = 27,
    TooManyRecords = 28,
    NamedRangeNotInFile = 29,
    ProtectedCell = 30,
    SystemError = 31,
    WriteProtected = 32,
    DriveNotReady = 33,
    DiskError = 34,
    NoUnprotectedCells = 35,
    IllegalSetupCode = 36,
    CtrlBreak = 37,
    BadConfiguration = 38,
    JustifyFull = 39,
    IllegalFilenameChar = 40,
    IllegalXCommand = 41,
    TooManyNestingLevels = 42,
    ReturnWithoutCall = 43,
    CombineFileLost = 44,
    DirectoryMissing = 45,
};

inline constexpr int kErrorCount = 46;

std::string_view error_message(Err number);

// Thrown only to reach the resume point; caught nowhere else.
struct ResumeMainLoop {};

// Both show the message on the bottom line in ERROR mode and wait for Enter
// or Esc (other keys beep). report_error then abandons everything back to
// the resume point, closing the open file and stopping a macro; warn
// returns to its caller with the macro state as it was. Without a bound
// screen and keyboard (unit tests of other modules) nothing is shown.
[[noreturn]] void report_error(Err number);
void warn(Err number);

// The file layer's close_if_open, installed by it: the error path closes
// any open file.
extern void (*g_close_if_open_hook)();

// The last error reported and how many reports were answered (Enter or
// Esc) since the last take, for tests and the harness.
struct LastError {
    bool any = false;
    Err number = Err::MemoryFull;
    int answered = 0;
};
const LastError& last_error();
LastError take_last_error();   // and clears it

}  // namespace clc
