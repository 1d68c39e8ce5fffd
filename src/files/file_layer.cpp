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

// The records on their way, kept apart from the file's state: resetting the
// state need not clear 64 KiB, and the block starts as untouched zero pages.
std::array<uint8_t, kBlockBytes> g_block;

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

size_t whole_records(size_t bytes) { return bytes / kRecordSize * kRecordSize; }

// A break is noticed at every record, whether or not it takes a host request.
bool break_pressed() { return g_open_file_watch && g_open_file_watch->fired(); }

void refill_block() {
    MainFile& f = g_main_file;
    if (f.pending != HostStatus::Ok) report_file_failure(FileOp::Read, f.pending);
    size_t got = 0;
    f.pending = host_read_records(f.input, g_block, got);
    // The partial record that ends the file reads padded; one that a
    // failure cut off does not read at all.
    f.filled = f.pending == HostStatus::Ok ? whole_records(got + kRecordSize - 1) : whole_records(got);
    f.position = f.record_end = 0;
    if (f.filled == 0) {
        if (f.pending != HostStatus::Ok) report_file_failure(FileOp::Read, f.pending);
        report_error(Err::PartOfFileMissing);
    }
}

void next_record() {
    MainFile& f = g_main_file;
    if (f.state != MainFileState::Reading) report_error(Err::PartOfFileMissing);
    if (break_pressed()) report_file_failure(FileOp::Read, HostStatus::Break);
    if (f.record_end == f.filled) refill_block();
    f.record_end += kRecordSize;
}

void write_failed(HostStatus status) {
    abandon_output();
    report_file_failure(FileOp::Write, status);
}

void flush_block() {
    MainFile& f = g_main_file;
    const size_t bytes = whole_records(f.position);
    const HostStatus status = host_write_records(f.output, {g_block.data(), bytes});
    f.written += bytes;
    f.position = 0;
    if (status != HostStatus::Ok) write_failed(status);
}

// A record is complete at f.position.
void record_written() {
    MainFile& f = g_main_file;
    if (break_pressed()) write_failed(HostStatus::Break);
    // Near the end of the room every record goes out alone, so that a
    // record the host refuses fails as itself, not with a later one.
    if (f.position == kBlockBytes || f.written + kBlockBytes > f.output.room) flush_block();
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
    g_main_file.position = g_main_file.record_end = g_main_file.filled = 0;
    g_main_file.pending = HostStatus::Ok;
    g_main_file.state = MainFileState::Reading;
    g_open_file_watch.emplace();
}

void create_output(FileKind kind, std::string_view name) {
    start(kind, name);
    HostStatus status = host_create_output(drive_of(g_main_file.fcb), g_main_file.fcb.name, g_main_file.output);
    if (status != HostStatus::Ok) report_file_failure(FileOp::Create, status);
    g_main_file.channel = OutputChannel::File;
    g_main_file.position = 0;
    g_main_file.written = 0;
    g_main_file.state = MainFileState::Writing;
    g_open_file_watch.emplace();
}

uint8_t read_byte() {
    MainFile& f = g_main_file;
    if (f.position == f.record_end) next_record();
    return g_block[f.position++];
}

void read_bytes(std::span<uint8_t> destination) {
    MainFile& f = g_main_file;
    while (!destination.empty()) {
        if (f.position == f.record_end) next_record();
        const size_t n = std::min(destination.size(), f.record_end - f.position);
        std::memcpy(destination.data(), g_block.data() + f.position, n);
        f.position += n;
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
    g_block[f.position++] = byte;
    if (f.position % kRecordSize == 0) record_written();
}

void write_bytes(std::span<const uint8_t> source) {
    MainFile& f = g_main_file;
    if (f.state != MainFileState::Writing) return;
    while (!source.empty()) {
        const size_t record_left = kRecordSize - f.position % kRecordSize;
        const size_t n = std::min(source.size(), record_left);
        std::memcpy(g_block.data() + f.position, source.data(), n);
        f.position += n;
        source = source.subspan(n);
        if (n == record_left) record_written();
    }
}

void finish_output() {
    MainFile& f = g_main_file;
    if (f.channel != OutputChannel::File || f.state != MainFileState::Writing) return;
    write_byte(kCtrlZ);
    for (int i = 0; i < kPaddingZeros; ++i) write_byte(0);
    // The Ctrl-Z and 127 zeros always complete a record; what follows it in
    // the block is padding past it and is dropped.
    flush_block();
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
