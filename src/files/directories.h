// The current drive and directory, the start directory, free space and
// today's date, and the start-up of the file layer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "number/dates.h"

namespace clc {

inline constexpr char kLastDirectoryDrive = 'P';

// Roots drives A:, B: and C: at root_dir (the directory the program starts
// in), applies the drive map found there, prepares the help file on the
// current drive and records the start directory.
void start_file_layer(std::string_view root_dir);

// The drive and directory current at start-up, as get_directory gave it.
const std::string& start_directory();

// "D:" selects a drive (A to P, else "Illegal disk name"); the rest changes
// that drive's directory ("Directory does not exist"). Empty text does
// nothing. A drive that is not ready is not selected.
void set_directory(std::string_view text);

// "C:\" followed by the current directory of the current drive.
std::string get_directory();

// Free bytes on the current drive; at most 4294967295.
uint32_t free_disk_space();

// Today by the local clock.
CalendarDate get_date();

}  // namespace clc
