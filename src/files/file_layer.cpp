#include "files/file_layer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "files/disk_failures.h"
#include "frame/error.h"
#include "platform/host_signals.h"

namespace clc {

MainFile g_main_file;

namespace {

constexpr int kPaddingZeros = kRecordSize - 1;
constexpr uint8_t kSevenBits = 0x7F;   // text lines are plain ASCII

// Held while a file is open, so that the record requests of one file
// operation share a single installation of the break handler.
std::optional<BreakWatch> g_open_file_watch;

void closed() {
    g_main_file.state = MainFileState::Closed;
    g_open_file_watch.reset();
}

void abandon_output() {
    host_discard_output(g_main_file.output);
    closed();
}

void refill() {
    MainFile& f = g_main_file;
    if (f.state != MainFileState::Reading) report_error(Err::PartOfFileMissing);
    int got = 0;
    HostStatus status = host_read_record(f.input, f.buffer, got);
    if (status != HostStatus::Ok) report_file_failure(FileOp::Read, status);
    if (got == 0) report_error(Err::PartOfFileMissing);
    f.index = 0;
}

void flush_record() {
    MainFile& f = g_main_file;
    f.index = 0;
    HostStatus status = host_write_record(f.output, f.buffer);
    if (status != HostStatus::Ok) {
        abandon_output();
        report_file_failure(FileOp::Write, status);
    }
}

void start(FileKind kind, std::string_view name) {
    close_if_open();
    g_main_file.fcb = build_file_name(kind, name);
}

}  // namespace

void reset_file_layer() {
    close_if_open();
    g_main_file = {};
}

bool file_exists(FileKind kind, std::string_view name) {
    FileName file = build_file_name(kind, name);
    HostFile probe;
    HostStatus status = host_open_file(drive_of(file), file.name, probe);
    report_device_failure(status);
    return status == HostStatus::Ok;
}

void delete_file(FileKind kind, std::string_view name) {
    FileName file = build_file_name(kind, name);
    HostStatus status = host_delete_files(drive_of(file), file.name);
    if (status != HostStatus::Ok) report_file_failure(FileOp::Delete, status);
}

void open_input(FileKind kind, std::string_view name) {
    start(kind, name);
    HostStatus status = host_open_file(drive_of(g_main_file.fcb), g_main_file.fcb.name, g_main_file.input);
    if (status != HostStatus::Ok) report_file_failure(FileOp::Open, status);
    g_main_file.index = kRecordSize;
    g_main_file.state = MainFileState::Reading;
    g_open_file_watch.emplace();
}

void create_output(FileKind kind, std::string_view name) {
    start(kind, name);
    HostStatus status = host_create_output(drive_of(g_main_file.fcb), g_main_file.fcb.name, g_main_file.output);
    if (status != HostStatus::Ok) report_file_failure(FileOp::Create, status);
    g_main_file.channel = OutputChannel::File;
    g_main_file.index = 0;
    g_main_file.state = MainFileState::Writing;
    g_open_file_watch.emplace();
}

uint8_t read_byte() {
    MainFile& f = g_main_file;
    if (f.index == kRecordSize) refill();
    return f.buffer[f.index++];
}

void read_bytes(std::span<uint8_t> destination) {
    MainFile& f = g_main_file;
    while (!destination.empty()) {
        if (f.index == kRecordSize) refill();
        const size_t n = std::min<size_t>(destination.size(), kRecordSize - f.index);
        std::memcpy(destination.data(), f.buffer.data() + f.index, n);
        f.index += static_cast<int>(n);
        destination = destination.subspan(n);
    }
}

int read_text_line(std::span<char, kLineBufferSize> line) {
    int stored = 0;
    for (;;) {
        char c = static_cast<char>(read_byte() & kSevenBits);
        if (c == kLineFeed) continue;
        line[stored++] = c;
        if (c == kCarriageReturn || c == kCtrlZ) break;
        if (stored == kMaxTextLine) report_error(Err::InputLineTooLong);
    }
    line[stored] = '\0';
    return stored;
}

void write_byte(uint8_t byte) {
    MainFile& f = g_main_file;
    if (f.state != MainFileState::Writing) return;
    f.buffer[f.index++] = byte;
    if (f.index == kRecordSize) flush_record();
}

void write_bytes(std::span<const uint8_t> source) {
    MainFile& f = g_main_file;
    if (f.state != MainFileState::Writing) return;
    while (!source.empty()) {
        const size_t n = std::min<size_t>(source.size(), kRecordSize - f.index);
        std::memcpy(f.buffer.data() + f.index, source.data(), n);
        f.index += static_cast<int>(n);
        source = source.subspan(n);
        if (f.index == kRecordSize) flush_record();
    }
}

void finish_output() {
    MainFile& f = g_main_file;
    if (f.channel != OutputChannel::File || f.state != MainFileState::Writing) return;
    write_byte(kCtrlZ);
    for (int i = 0; i < kPaddingZeros; ++i) write_byte(0);
    // The Ctrl-Z and 127 zeros always complete a record; what is left in
    // the buffer is padding past it and is dropped.
    closed();
    HostStatus status = host_commit_output(f.output);
    if (status != HostStatus::Ok) report_file_failure(FileOp::Close, status);
}

void close_input() {
    MainFile& f = g_main_file;
    if (f.state == MainFileState::Writing) {
        abandon_output();
        return;
    }
    closed();
    HostStatus status = f.input.close();
    if (status != HostStatus::Ok) report_file_failure(FileOp::Close, status);
}

void close_if_open() {
    MainFile& f = g_main_file;
    if (f.state == MainFileState::Writing) abandon_output();
    f.input.close();
    closed();
}

}  // namespace clc
