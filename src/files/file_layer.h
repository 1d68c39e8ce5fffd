// The main file: the one worksheet, print, graph or configuration file open
// at a time, read or written byte by byte in 128-byte records. The records
// travel to and from the host a block at a time, but each record is still
// where a break is noticed, and a failure of the host is reported at the
// record it hit.
// Output goes to a hidden file that replaces the named file only when
// finish_output completes it, so a failed or abandoned output leaves the
// old file as it was and no partial file behind.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "files/file_names.h"
#include "platform/host_files.h"
#include "ui/screen_output.h"

namespace clc {

enum class OutputChannel : uint8_t { File = 0, Cancelled = 1, Printer = 0xFF };
enum class MainFileState : uint8_t { Closed, Reading, Writing };

inline constexpr uint8_t kCtrlZ = 0x1A;
inline constexpr uint8_t kCarriageReturn = 0x0D;
inline constexpr uint8_t kLineFeed = 0x0A;
inline constexpr int kMaxTextLine = kLineBufferSize - 1;   // 240 characters and the CR
inline constexpr size_t kBlockBytes = 64 * 1024;   // 512 records a host request
static_assert(kBlockBytes % kRecordSize == 0);

struct MainFile {
    FileName fcb;
    size_t position = 0;     // the next byte read, or the bytes collected, in the block
    size_t record_end = 0;   // reading: the end of the current record; reached, it is used up
    size_t filled = 0;       // reading: the bytes of the block that hold records
    HostStatus pending = HostStatus::Ok;   // reading: the failure met after them
    uint64_t written = 0;    // writing: the bytes the host has taken
    MainFileState state = MainFileState::Closed;
    OutputChannel channel = OutputChannel::File;
    bool printer_adds_line_feed = false;   // Auto-LF
    HostFile input;
    HostOutput output;
};

extern MainFile g_main_file;

// Abandons any open file (output is discarded); channel File.
void reset_file_layer();

// Names are as typed (see build_file_name), with kind's extension.
// A name with '?' stands for the first matching file in name order.
bool file_exists(FileKind kind, std::string_view name);
void delete_file(FileKind kind, std::string_view name);    // every matching file; "Cannot delete file"
void open_input(FileKind kind, std::string_view name);     // "File does not exist"
void create_output(FileKind kind, std::string_view name);  // "Cannot create file"; channel File

uint8_t read_byte();                     // "Part of file is missing" past the end
void read_bytes(std::span<uint8_t> destination);

// The next line, bit 7 cleared and line feeds dropped, ending with its CR
// or Ctrl-Z, NUL-terminated; returns the bytes stored. More than 240
// characters give "Input line too long (240 characters max)".
int read_text_line(std::span<char, kLineBufferSize> line);

// Nothing is written while no output file is open.
void write_byte(uint8_t byte);
void write_bytes(std::span<const uint8_t> source);

// Channel File: Ctrl-Z and 127 zero bytes, then the file replaces the old
// one ("File close error"). Any other channel: nothing.
void finish_output();

// Closes the main file ("File close error"); an unfinished output is
// abandoned.
void close_input();

// Closes (or abandons) whatever is open; never reports.
void close_if_open();

}  // namespace clc
