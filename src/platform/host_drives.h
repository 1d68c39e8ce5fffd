// Drive letters over host directories. Each mapped drive is rooted at a
// host directory: no name, directory text, '..' or symbolic link reaches
// above it. A:, B: and C: are the directory the program starts in; other
// letters are unmapped (not ready) unless the drive map file names them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_status.h"

namespace clc {

inline constexpr int kDriveCount = 16;            // A: .. P:
inline constexpr int kStartDrive = 2;             // C:
inline constexpr int kFirstMappableDrive = 3;     // D:
inline constexpr int kLastMappableDrive = 14;     // O:, the last letter a file name can give
inline constexpr int kMaxDirectoryLength = 63;    // current directory text, without drive and leading '\'

// The drive map: lines "D: /some/dir" in this file of the start directory.
// Not an 8.3 name, so the program can neither list nor overwrite it. Read
// only when it is a regular file of at most kSmallFileLimit bytes.
inline constexpr std::string_view kDriveMapFile = ".clcdrives";

// The process's working directory, where the program was started.
std::string host_working_directory();

// A:, B: and C: rooted at start_root, every other drive unmapped, C:
// current, each drive at its root. False if start_root is not a directory
// (then no drive is ready).
bool host_reset_drives(std::string_view start_root);

// Roots drive D: .. O: at a host directory; false (drive unchanged) if the
// letter cannot be mapped or the directory does not exist. P: is a drive
// only for changes of directory, and never ready.
bool host_map_drive(int drive, std::string_view host_dir);

// Applies the drive map file of start_root; relative directories count
// from there. Lines that do not name a mappable letter and a directory are
// skipped.
void host_map_drives_from_file(std::string_view start_root);

bool host_drive_ready(int drive);
int host_current_drive();
HostStatus host_select_drive(int drive);   // NotReady leaves the current drive

// path: '\' or '/' separated 8.3 names, '.' and '..'; from the drive's root
// when it starts with a separator, else from its current directory. An
// empty path changes nothing. On failure the current directory is kept.
HostStatus host_change_directory(int drive, std::string_view path);

// "SUB\DIR" in upper case, without the drive and the leading '\'.
std::string host_current_directory(int drive);

HostStatus host_free_space(int drive, uint64_t& bytes);

// The real host path of the drive's current directory, checked to lie
// inside the drive's root.
HostStatus host_current_host_directory(int drive, std::string& real_dir);

// True if the real (fully resolved) path lies inside the drive's root.
bool host_inside_drive(int drive, std::string_view real_path);

}  // namespace clc
