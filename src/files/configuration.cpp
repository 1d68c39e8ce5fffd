// CLC.CNF, written in this order (the reader also takes type 6, a drive
// letter that replaces the first character of the start-up directory):
//
//   type  length  data
//   0     2       version 2049
//   2     4       printer interface, baud rate
//   3     2       left margin
//   4     2       right margin
//   9     2       top margin
//   0x0A  2       bottom margin
//   5     2       page length
//   0x0C  70      start-up directory
//   7     1       Auto-LF (0xFF yes, 0 no)
//   0x0B  1       wait at end of page (0xFF yes, 0 no)
//   8     40      setup string
//   1     0       end
#include "files/configuration.h"

#include <optional>
#include <string>
#include <vector>

#include "files/directories.h"
#include "files/file_layer.h"
#include "files/record_io.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "platform/program_files.h"

namespace clc {

// The record handlers take no settings argument; they all read and write this one object, so a
// load changes it in place, record by record.
DefaultSettings g_default_settings;

namespace {

constexpr uint8_t kYes = 0xFF;
constexpr uint16_t kLastInterface = 3;
constexpr uint16_t kLastBaudRate = 8;

DefaultSettings& settings() { return g_default_settings; }
// Supplies the value handed to each range check, so a word read from the file is never checked
// against what an earlier load left in g_default_settings.
const DefaultSettings kBuiltIn{};

// Kept for the empty header records that a cut file's zero padding reads as.
void put_version(FieldWriter& out) { out.u16(kConfigurationVersion); }

Next take_version(FieldReader& in) {
    if (in.u16() != kConfigurationVersion) report_error(Err::BadConfiguration);
    return Next::Continue;
}

// Stop rather than Continue, so the end record finishes the reading whatever bytes follow it.
Next take_end(FieldReader&) { return Next::Stop; }

void put_interface(FieldWriter& out) {
    out.u16(static_cast<uint16_t>(settings().printer_interface));
    out.u16(settings().baud_rate);
}
// Two words share this record, so they must be taken in the order put_interface writes them:
// interface first, then baud rate.
Next take_interface(FieldReader& in) {
    settings().printer_interface = static_cast<PrinterInterface>(
        in.u16_within(0, kLastInterface, static_cast<uint16_t>(kBuiltIn.printer_interface)));
    settings().baud_rate = in.u16_within(0, kLastBaudRate, kBuiltIn.baud_rate);
    return Next::Continue;
}

// One 16-bit setting with its range.
template <uint16_t DefaultSettings::*Field, uint16_t Low, uint16_t High>
struct WordSetting {
    // Static, so that put and take can stand as plain function pointers in kConfigurationRecords;
    // the template arguments carry the field and its range.
    static void put(FieldWriter& out) { out.u16(settings().*Field); }
    static Next take(FieldReader& in) {
        settings().*Field = in.u16_within(Low, High, kBuiltIn.*Field);
        return Next::Continue;
    }
};

template <bool DefaultSettings::*Field>
struct FlagSetting {
    static void put(FieldWriter& out) { out.u8(settings().*Field ? kYes : 0); }
    static Next take(FieldReader& in) {
        // Any byte but 0 counts as yes: a file holding 1 loads as true and is saved again as 0xFF.
        settings().*Field = in.u8() != 0;
        return Next::Continue;
    }
};

void put_directory(FieldWriter& out) { out.text(settings().startup_directory); }
Next take_directory(FieldReader& in) {
    in.text(settings().startup_directory);
    return Next::Continue;
}

Next take_drive(FieldReader& in) {
    // Changes one character and keeps the rest, so the result depends on record order: 'D' after a
    // directory record of C:\DATA gives D:\DATA, while without such a record it alters the
    // built-in directory.
    settings().startup_directory[0] = static_cast<char>(in.u8());
    return Next::Continue;
}

void put_setup(FieldWriter& out) { out.text(settings().setup); }
Next take_setup(FieldReader& in) {
    in.text(settings().setup);
    return Next::Continue;
}

using Left = WordSetting<&DefaultSettings::left_margin, 0, kMaxPageMargin>;
using Right = WordSetting<&DefaultSettings::right_margin, 0, kMaxPageMargin>;
using Top = WordSetting<&DefaultSettings::top_margin, 0, kMaxLineMargin>;
using Bottom = WordSetting<&DefaultSettings::bottom_margin, 0, kMaxLineMargin>;
using PageLength = WordSetting<&DefaultSettings::page_length, kMinPageLength, kMaxPageLength>;
using AutoLineFeed = FlagSetting<&DefaultSettings::auto_line_feed>;
using Wait = FlagSetting<&DefaultSettings::wait_at_page_end>;

// In the order written; entries without a writer are only read.
constexpr RecordType kConfigurationRecords[] = {
    {kHeaderRecord, 2, put_version, take_version},
    {2, 4, put_interface, take_interface},
    {3, 2, Left::put, Left::take},
    {4, 2, Right::put, Right::take},
    {9, 2, Top::put, Top::take},
    {0x0A, 2, Bottom::put, Bottom::take},
    {5, 2, PageLength::put, PageLength::take},
    {0x0C, kDirectoryFieldBytes, put_directory, take_directory},
    {7, 1, AutoLineFeed::put, AutoLineFeed::take},
    {0x0B, 1, Wait::put, Wait::take},
    {8, kSetupFieldBytes, put_setup, take_setup},
    {6, 1, nullptr, take_drive},
    {kEndRecord, 0, nullptr, take_end},
};

void write_configuration() {
    for (const RecordType& record : kConfigurationRecords) {
        // Passes over the drive record, whose letter is already part of the directory text, and
        // the end record, which is written after the loop.
        if (!record.current) continue;
        // A new writer for each record, so that no field bytes carry over into the next one.
        FieldWriter fields;
        record.current(fields);
        write_record(record.type, fields);
    }
    write_end_record();
}

// CLC.CNF beside the program or where it is installed, read whole.
std::optional<std::vector<uint8_t>> read_installed(const std::filesystem::path& directory) {
    const std::string name = host_name_for(build_file_name(FileKind::Configuration, kProductStem).name);
    std::vector<uint8_t> bytes;
    // Every status but Ok gives nullopt, so the caller treats an unreadable file like a missing
    // one.
    if (read_program_file(name, {{}, directory}, kSmallFileLimit, bytes) != HostStatus::Ok) return std::nullopt;
    return bytes;
}

}  // namespace

void reset_default_settings() { g_default_settings = {}; }

PrintMargins configured_print_margins() {
    const DefaultSettings& d = g_default_settings;
    // Filled by position, with the page length third, before top and bottom. All five are 16-bit
    // words, so a swapped pair would still compile.
    return {d.left_margin, d.right_margin, d.page_length, d.top_margin, d.bottom_margin};
}

// Does not reset first: a setting without a record in `bytes` keeps its present value.
void read_configuration(std::span<const uint8_t> bytes) {
    RecordInput input(bytes);
    read_records(input, kConfigurationRecords);
}

void load_configuration(const std::filesystem::path& program_directory) {
    // Comes before any reading, so that settings the file leaves out have their built-in values,
    // and so do all of them when no file is found.
    reset_default_settings();
    // A file the file layer finds takes precedence; the installed copy is tried only without one.
    if (file_exists(FileKind::Configuration, kProductStem)) {
        open_input(FileKind::Configuration, kProductStem);
        RecordInput input;
        read_records(input, kConfigurationRecords);
        close_input();
        return;
    }
    if (std::optional<std::vector<uint8_t>> bytes = read_installed(program_directory)) {
        read_configuration(*bytes);
        return;
    }
    g_program.quiet_startup = true;
    set_directory(kBuiltIn.startup_directory.data());
    // Cleared before the error is reported, so the flag covers the directory change alone.
    g_program.quiet_startup = false;
    report_error(Err::BadConfiguration);
}

void save_configuration() {
    // Kept as a copy, because the file is written in the start directory and the user's current
    // one is put back afterwards.
    const std::string current = get_directory();
    set_directory(start_directory());
    create_output(FileKind::Configuration, kProductStem);
    write_configuration();
    finish_output();
    set_directory(current);
}

void write_default_configuration(std::string_view directory) {
    // The file layer has to be started first, since saving asks it for the current and start
    // directories. The reset then makes the saved file hold the built-in values.
    start_file_layer(directory);
    reset_default_settings();
    save_configuration();
}

}  // namespace clc
