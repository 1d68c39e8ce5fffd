// The help file CLC.HLP, read by random access beside the main file, on the
// drive that was current at start-up, in that drive's current directory.
#pragma once
#include <cstdint>
#include <span>

namespace clc {

// Fixes the help file's drive: the current one.
void prepare_help_file();

// Opens the help file anew; false if it cannot be opened.
bool help_open();
void help_close();

// Positions at a byte offset and fills the buffer from its record.
// "Cannot read help file" when no data is there.
void help_seek(uint32_t offset);

uint8_t help_read_byte();
void help_read_bytes(std::span<uint8_t> destination);

}  // namespace clc
