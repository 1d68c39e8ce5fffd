/*
 * Builds the worksheet file record by record, each in a fresh FieldWriter that is then handed to
 * write_record. The version comes first, then the used range, whose first corner is the origin for
 * cell positions and column widths. Settings, windows and names follow, and the cells come last
 * before the end record. Names and settings ranges go out in sheet coordinates whatever the
 * origin.
 */
#include "files/worksheet_writer.h"

#include "files/record_io.h"
#include "files/worksheet_records.h"
#include "sheet/worksheet_settings.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "sheet/name_list.h"
#include "ui/display_window.h"

namespace clc {
namespace {

void write_settings(std::span<const RecordType> records) {
    for (const RecordType& record : records) {
        FieldWriter fields;
        record.current(fields);
        write_record(record.type, fields);
    }
}

// The window record proper, then the widths of the columns from the origin
// on, counted from it.
void write_window(uint16_t window_type, uint16_t width_type, const DisplayWindow& w, uint16_t origin_column) {
    FieldWriter record;
    put_window(record, w);
    // put_window yields the full record, but only its first 31 bytes are written: 30 of words and
    // column A's width. Other widths travel in the records below.
    write_record(window_type, record.data().first(kWindowWrittenBytes));
    for (int column = origin_column; column < kColumns; ++column) {
        // A width of 0 means the global width and needs no record. With origin C (2), a width of
        // 12 in column E (4) is written as 2, 12.
        if (w.column_widths[column] == 0) continue;
        FieldWriter width;
        width.u16(static_cast<uint16_t>(column - origin_column));
        width.u8(w.column_widths[column]);
        write_record(width_type, width);
    }
}

void write_names() {
    for (Location name : entries(g_range_names)) {
        FieldWriter fields;
        fields.text(name_field(entry_name(name)));
        fields.range(name_range(name));
        write_record(wks::kRangeName, fields);
    }
    for (Location graph : entries(g_named_graphs)) {
        FieldWriter fields;
        fields.text(name_field(entry_name(graph)));
        // Takes a fixed 437 bytes, so a graph entry's data must be at least that long.
        fields.bytes(std::span<const uint8_t>(entry_data(graph), kGraphRecordBytes));
        write_record(wks::kNamedGraph, fields);
    }
}

void put_cell_head(FieldWriter& out, const Cell& cell, CellRef at, CellRef origin) {
    out.u8(cell.format);
    // The origin is the range's first cell, so neither difference is negative. With origin B3,
    // cell D7 gives column 2, row 4.
    out.u16(static_cast<uint16_t>(at.col - origin.col));
    out.u16(static_cast<uint16_t>(at.row - origin.row));
}

void write_cell(CellRef at, const Cell& cell, CellRef origin, SaveMode mode) {
    FieldWriter fields;
    put_cell_head(fields, cell, at, origin);
    switch (cell.type) {
        case CellType::Blank:
            // An empty cell in the default format carries nothing to restore, so it gets no
            // record.
            if (cell.format == kDefaultFormat) return;
            write_record(wks::kBlankCell, fields);
            return;
        case CellType::Integer:
            // The cast keeps the bit pattern: -1 goes out as 0xFFFF.
            fields.u16(static_cast<uint16_t>(cell.integer));
            write_record(wks::kIntegerCell, fields);
            return;
        case CellType::Number:
            fields.u64(read_stored(cell.block));
            write_record(wks::kNumberCell, fields);
            return;
        case CellType::Label: {
            const std::string_view text = label_text(cell.block);
            fields.bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
            // The text is written without a terminator, so the NUL is added here; 4 characters
            // make 5 + 4 + 1 = 10 bytes.
            fields.u8(0);
            write_record(wks::kLabelCell, fields);
            return;
        }
        case CellType::Formula: {
            fields.u64(read_stored(cell.block));
            // The prefix and last value already form a complete number record, so dropping the
            // formula only takes another record type.
            if (mode == SaveMode::Values) {
                write_record(wks::kNumberCell, fields);
                return;
            }
            const uint16_t length = formula_code_length(cell.block);
            fields.u16(length);
            fields.bytes({formula_code(cell.block), length});
            write_record(wks::kFormulaCell, fields);
            return;
        }
    }
}

}  // namespace

CellRange whole_worksheet() {
    // Counts become last indexes: 3 columns and 10 rows give 0, 0, 2, 9.
    return {0, 0, static_cast<uint16_t>(table_columns() - 1), static_cast<uint16_t>(table_rows() - 1)};
}

void write_worksheet(const CellRange& range, SaveMode mode) {
    FieldWriter version;
    version.u16(kWorksheetVersion);
    write_record(wks::kHeader, version);

    const TrimResult used = trim_range(range);
    CellRange written = range;
    // Only the last corner is trimmed. The first stays as asked, even if its cells are empty,
    // because positions are counted from it.
    written.last_col = used.empty ? kUnsetColumn : used.range.last_col;
    written.last_row = used.empty ? kUnsetColumn : used.range.last_row;
    FieldWriter used_range;
    used_range.range(written);
    write_record(wks::kUsedRange, used_range);

    write_settings(kLeadingSettings);
    write_window(wks::kFirstWindow, wks::kFirstWindowWidth, g_windows.windows[0], range.first_col);
    if (screen_is_split()) {
        write_window(wks::kSecondWindow, wks::kSecondWindowWidth, g_windows.windows[1], range.first_col);
        FieldWriter current;
        // Windows are indexed 0 and 1 in memory but numbered 1 and 2 in the file.
        current.u8(g_windows.current == 1 ? kSecondWindowNumber : kFirstWindowNumber);
        write_record(wks::kCurrentWindow, current);
    }
    write_names();
    write_settings(kTrailingSettings);

    // With nothing used, the last corner holds the unset mark and is no range to walk.
    if (!used.empty) {
        const CellRef origin = range.first();
        for_each_cell(written, CellOrder::Rowwise,
                      [&](CellRef at, const Cell& cell) { write_cell(at, cell, origin, mode); });
    }
    write_end_record();
}

}  // namespace clc
