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

// Abandons everything in progress and continues with the next main-loop
// iteration.
[[noreturn]] void resume_main_loop();

// Thrown by Quit to leave the main loop; caught only where the program runs.
struct ProgramQuit {};

// Records the error, stops a macro, has it shown and answered (ERROR mode on
// the bottom line, until Enter or Esc) and abandons everything back to the
// resume point, which also closes the file left open.
[[noreturn]] void report_error(Err number);

// The ERROR-mode display lives with the screen; the program binds it. Unbound
// (unit tests below the screen), a report is only recorded.
struct ErrorDisplay {
    void (*show_report)(Err number) = nullptr;
};
extern ErrorDisplay g_error_display;

// The last error reported and how many reports were answered (Enter or
// Esc) since the last take, for tests and the harness.
struct LastError {
    bool any = false;
    Err number = Err::MemoryFull;
    int answered = 0;
};
const LastError& last_error();
LastError take_last_error();   // and clears it

// For the display: a report shown or warned, and one answered.
void record_error(Err number);
void count_answered_error();

}  // namespace clc
