// The worksheet file's record types and the records that Save writes and
// Retrieve reads back unchanged: the settings and the window records.
//
// Cell records begin with a 5-byte prefix: format byte, column, row, the
// position counted from the saved range's first cell.
//
//   type  record                  written          data
//   0     header                  2                version 1028
//   1     end                     0
//   2     recalculation mode      1                0xFF automatic, 0 manual
//   3     recalculation order     1                0 natural, 1 columnwise, 0xFF rowwise
//   4     window split            1                0 none, 1 vertical, 0xFF horizontal
//   5     window synchronisation  1                0xFF on, 0 off
//   6     used range              8                range; the origin of every position
//   7, 9  first, second window    31 (reads 286)   window record, below
//   8, A  their column widths     3                column from the origin, width
//   0x0B  range name              24               16-byte name, range
//   0x0C  blank cell              5                prefix
//   0x0D  integer cell            7                prefix, signed 16-bit value
//   0x0E  number cell             13               prefix, stored number
//   0x0F  label cell              5 + text + 1     prefix, text with its prefix character, NUL
//   0x10  formula cell            15 + code        prefix, last value, code length, code
//   0x18  data table              25               kind, table range, input cells 1 and 2
//   0x19  query                   25               input, criterion, output, last query
//   0x1A  print range             8
//   0x1B  sort data range         8
//   0x1C  fill range              8
//   0x1D  primary sort key        9                range, order
//   0x20  distribution            16               values range, bin range
//   0x23  secondary sort key      9                range, order
//   0x24  global protection       1                0xFF on, 0 off
//   0x25  print footer            242              text
//   0x26  print header            242              text
//   0x27  print setup string      40               text
//   0x28  print margins           10               left, right, page length, top, bottom
//   0x29  global label prefix     1                ' " or ^
//   0x2A  print borders           16               border rows, border columns
//   0x2D  current graph           437              graph settings record
//   0x2E  named graph             453              16-byte name, graph settings record
//   0x2F  iteration count         1                1 .. 50
//   0x30  print output form       1                0 formatted, 0xFF unformatted
//   0x31  current window          1                1 first, 2 second
//
// Window record: fifteen 16-bit words (cell pointer column and row, global
// format, global width, visible columns, visible rows, left column, top
// row, title columns, title rows, first title column, first title row,
// screen column, screen row, cell-area width), then the column widths from
// column A (0 = the global width). Only column A's width is written there.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "files/record_io.h"
#include "sheet/worksheet_settings.h"
#include "ui/display_window.h"

namespace clc {

namespace wks {
inline constexpr uint16_t kHeader = kHeaderRecord;
inline constexpr uint16_t kEnd = kEndRecord;
inline constexpr uint16_t kRecalcMode = 2;
inline constexpr uint16_t kRecalcOrder = 3;
inline constexpr uint16_t kSplit = 4;
inline constexpr uint16_t kSync = 5;
inline constexpr uint16_t kUsedRange = 6;
inline constexpr uint16_t kFirstWindow = 7;
inline constexpr uint16_t kFirstWindowWidth = 8;
inline constexpr uint16_t kSecondWindow = 9;
inline constexpr uint16_t kSecondWindowWidth = 0x0A;
inline constexpr uint16_t kRangeName = 0x0B;
inline constexpr uint16_t kBlankCell = 0x0C;
inline constexpr uint16_t kIntegerCell = 0x0D;
inline constexpr uint16_t kNumberCell = 0x0E;
inline constexpr uint16_t kLabelCell = 0x0F;
inline constexpr uint16_t kFormulaCell = 0x10;
inline constexpr uint16_t kDataTable = 0x18;
inline constexpr uint16_t kQuery = 0x19;
inline constexpr uint16_t kPrintRange = 0x1A;
inline constexpr uint16_t kSortRange = 0x1B;
inline constexpr uint16_t kFillRange = 0x1C;
inline constexpr uint16_t kPrimarySortKey = 0x1D;
inline constexpr uint16_t kDistribution = 0x20;
inline constexpr uint16_t kSecondarySortKey = 0x23;
inline constexpr uint16_t kProtection = 0x24;
inline constexpr uint16_t kPrintFooter = 0x25;
inline constexpr uint16_t kPrintHeader = 0x26;
inline constexpr uint16_t kPrintSetup = 0x27;
inline constexpr uint16_t kPrintMargins = 0x28;
inline constexpr uint16_t kLabelPrefix = 0x29;
inline constexpr uint16_t kPrintBorders = 0x2A;
inline constexpr uint16_t kCurrentGraph = 0x2D;
inline constexpr uint16_t kNamedGraph = 0x2E;
inline constexpr uint16_t kIterationCount = 0x2F;
inline constexpr uint16_t kPrintOutputForm = 0x30;
inline constexpr uint16_t kCurrentWindow = 0x31;
}  // namespace wks

inline constexpr uint16_t kWorksheetVersion = 1028;
inline constexpr uint16_t kWindowWrittenBytes = 31;
inline constexpr uint16_t kWindowRecordBytes = 30 + kColumns;
inline constexpr uint16_t kUsedRangeBytes = 8;
inline constexpr uint16_t kColumnWidthBytes = 3;
inline constexpr uint16_t kRangeNameBytes = kNameFieldBytes + 8;
inline constexpr uint16_t kNamedGraphBytes = kNameFieldBytes + kGraphRecordBytes;
inline constexpr uint16_t kMaxLabelCellBytes = 247;
inline constexpr uint16_t kBlankCellBytes = kCellPrefixBytes;
inline constexpr uint16_t kIntegerCellBytes = kCellPrefixBytes + 2;
inline constexpr uint16_t kNumberCellBytes = kCellPrefixBytes + 8;
inline constexpr uint8_t kFirstWindowNumber = 1;
inline constexpr uint8_t kSecondWindowNumber = 2;
inline constexpr uint8_t kOn = 0xFF;

// The settings records, each group in the order written. Reading one
// replaces the setting; the ranges in them are never moved.
extern const std::array<RecordType, 5> kLeadingSettings;    // iteration count .. synchronisation
extern const std::array<RecordType, 17> kTrailingSettings;  // data table .. current graph

// What the global protection record of the file being read asked for; it
// takes effect only when the file has been read.
extern std::optional<bool> g_protection_in_file;

void put_window(FieldWriter& out, const DisplayWindow& w);
DisplayWindow take_window(FieldReader& in);

}  // namespace clc
