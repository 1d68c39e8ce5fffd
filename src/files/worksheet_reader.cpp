/*
 * Turns the records of a worksheet file into cells, names, graphs and windows. Each entry point
 * clears g_read, sets the target and runs read_records with a table of handlers; the handlers
 * share what they learn through g_read. The header handler turns protection off, the used range
 * fixes the offsets, range names may replace those offsets for a named Combine, and the cell
 * handlers then ask landing where a cell goes. The order of records in the file therefore matters:
 * used range, then names, then cells. finish_read brings the windows up to date and requests
 * recalculation and a redraw once the end record has stopped the loop.
 */
#include "files/worksheet_reader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "drivers/drivers.h"
#include "files/file_formula_code.h"
#include "files/worksheet_records.h"
#include "number/cell_number.h"
#include "sheet/worksheet_settings.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "sheet/name_list.h"
#include "ui/display_window.h"
#include "ui/error_display.h"
#include "ui/titles_windows.h"

namespace clc {
namespace {

constexpr int kSplitPanelRows = 6;   // the panel, two borders, the bottom line
constexpr uint16_t kMaxColumn = kColumns - 1;
constexpr uint16_t kMaxRow = kRows - 1;

enum class ReadKind : uint8_t { Retrieve, Combine };

// What a read keeps from record to record.
struct ReadState {
    ReadKind kind = ReadKind::Retrieve;
    CombineOperation operation = CombineOperation::Copy;
    CellRef target;
    CellRef origin;          // the first cell of the file's used range
    int column_offset = 0;   // target - origin: how absolute references and names move
    int row_offset = 0;
    bool protection_before = false;
    bool cells_lost = false;
    // A named-range Combine: the name wanted and, once found, its range
    // counted from the file's origin.
    bool named = false;
    NameField wanted{};
    bool found = false;
    bool found_defined = false;
    int found_first_col = 0, found_first_row = 0, found_last_col = 0, found_last_row = 0;
};

// The handlers are plain function pointers with no context argument, so their state is global and
// only one read can run at a time.
ReadState g_read;
// Formula code is copied here because its references are shifted in place, while the record's own
// bytes are seen through a const view.
std::array<uint8_t, kMaxFormulaCode> g_code;

bool whole_file() { return !g_read.named; }
bool adds_values() { return g_read.kind == ReadKind::Combine && g_read.operation != CombineOperation::Copy; }

// Wraps instead of clamping: with a mask of 0xFF, 3 moved by -5 becomes 254.
uint16_t moved(uint16_t value, int offset, uint16_t mask) { return static_cast<uint16_t>((value + offset) & mask); }

// --- Header, end and used range ------------------------------------------------

// The version a file starts with stays in place for the header records of
// no length that a cut file's zero padding reads as, so such a file ends
// with "Part of file is missing".
void put_expected_version(FieldWriter& out) { out.u16(kWorksheetVersion); }

Next take_header(FieldReader& in) {
    if (in.u16() != kWorksheetVersion) report_error(Err::NotValidWorksheet);
    g_read.protection_before = global_protection();
    set_global_protection(false);
    g_read.column_offset = 0;
    g_read.row_offset = 0;
    // Cleared so that no value from before this read reaches take_end.
    g_protection_in_file.reset();
    return Next::Continue;
}

Next take_end(FieldReader&) {
    const bool retrieve = g_read.kind == ReadKind::Retrieve;
    // A Retrieve takes the protection the file recorded, or the earlier state if it recorded none.
    // A Combine ignores the file's setting.
    set_global_protection(retrieve ? g_protection_in_file.value_or(g_read.protection_before)
                                   : g_read.protection_before);
    return Next::Stop;
}

// The whole file's cells must fit at the target before any is placed; a
// range reaching past the sheet can fit nowhere.
Next take_used_range(FieldReader& in) {
    // Example: a used range with columns 1 to 3 and rows 2 to 9, combined at column 5, row 0,
    // gives offsets of 4 and -2. Its last cell lands at column 5 + (3 - 1) = 7, row 0 + (9 - 2) =
    // 7.
    const CellRange r = in.range();
    if (r.first_col > kMaxColumn || r.first_row > kMaxRow) report_error(Err::WorksheetFull);
    g_read.origin = r.first();
    g_read.column_offset = g_read.target.col - r.first_col;
    g_read.row_offset = g_read.target.row - r.first_row;
    // An unset last column means there is no extent to check, but the origin and offsets above are
    // already set for the records that follow.
    if (r.last_col == kUnsetColumn) return Next::Continue;
    if (r.last_col < r.first_col || r.last_row < r.first_row) report_error(Err::IllegalFileFormat);
    if (r.last_col > kMaxColumn || r.last_row > kMaxRow) report_error(Err::WorksheetFull);
    // With a named range only part of the file is placed, so its full extent need not fit; landing
    // checks those cells one by one.
    if (whole_file()) {
        const int last_col = g_read.target.col + (r.last_col - r.first_col);
        const int last_row = g_read.target.row + (r.last_row - r.first_row);
        if (last_col > kMaxColumn || last_row > kMaxRow) report_error(Err::WorksheetFull);
        ensure_cell({static_cast<uint16_t>(last_col), static_cast<uint16_t>(last_row)});
    }
    return Next::Continue;
}

// --- Range names and named graphs ------------------------------------------------

NameField take_name(FieldReader& in) {
    NameField name{};
    in.text(name);
    // Stops the read before an entry without a name can reach a name list.
    if (name[0] == '\0') report_error(Err::IllegalFileFormat);
    return name;
}

void find_wanted_name(const NameField& name, const CellRange& range) {
    if (std::string_view(name.data()) != std::string_view(g_read.wanted.data())) return;
    // A name that exists but has no range still counts as found. The read then goes through
    // without an error, and landing turns every cell away.
    g_read.found = true;
    g_read.found_defined = range.is_set();
    if (!g_read.found_defined) return;
    // Cell records count from the used range's first cell while name ranges hold sheet positions,
    // so the origin is subtracted. With the origin at column 1, row 2, a range from column 2, row
    // 4 starts at 1, 2 in cell counting.
    g_read.found_first_col = range.first_col - g_read.origin.col;
    g_read.found_first_row = range.first_row - g_read.origin.row;
    g_read.found_last_col = range.last_col - g_read.origin.col;
    g_read.found_last_row = range.last_row - g_read.origin.row;
    // Replaces the whole-file offsets from take_used_range: it is now the range's first cell, not
    // the file's, that lands on the target, and absolute references must move by that distance.
    g_read.column_offset = g_read.target.col - range.first_col;
    g_read.row_offset = g_read.target.row - range.first_row;
}

Next take_range_name(FieldReader& in) {
    const NameField name = take_name(in);
    CellRange range = in.range();
    if (g_read.kind == ReadKind::Combine) {
        // A Combine adds no names to the sheet; it only looks for the wanted one, and the first
        // match stands.
        if (g_read.named && !g_read.found) find_wanted_name(name, range);
        return Next::Continue;
    }
    // An unset range is stored as it is, since moving it would turn it into a real position.
    if (range.is_set()) {
        range.first_col = moved(range.first_col, g_read.column_offset, kMaxColumn);
        range.last_col = moved(range.last_col, g_read.column_offset, kMaxColumn);
        range.first_row = moved(range.first_row, g_read.row_offset, kMaxRow);
        range.last_row = moved(range.last_row, g_read.row_offset, kMaxRow);
    }
    set_name_range(add_name(g_range_names, name.data()), range);
    return Next::Continue;
}

// A short record from an older writer keeps the reset values, above all a
// skip factor of 1.
void put_fresh_named_graph(FieldWriter& out) {
    out.text(NameField{});
    out.bytes(reset_graph_record());
}

Next take_named_graph(FieldReader& in) {
    const NameField name = take_name(in);
    GraphRecord settings;
    in.bytes(settings);
    // The texts come from the file, so they are terminated before the record is copied into the
    // name list.
    terminate_graph_texts(settings);
    const Location entry = add_name(g_named_graphs, name.data());
    std::copy(settings.begin(), settings.end(), entry_data(entry));
    return Next::Continue;
}

// --- Windows -------------------------------------------------------------------------

// Moved by the offsets and kept on the sheet; titles that would start
// before it are dropped.
void move_window(DisplayWindow& w) {
    const int dc = g_read.column_offset;
    const int dr = g_read.row_offset;
    auto place = [](int v, int last) { return static_cast<uint16_t>(std::clamp(v, 0, last)); };
    w.pointer_column = place(w.pointer_column + dc, kMaxColumn);
    w.pointer_row = place(w.pointer_row + dr, kMaxRow);
    w.left_column = place(w.left_column + dc, kMaxColumn);
    w.top_row = place(w.top_row + dr, kMaxRow);
    // Tested on the unclamped sum, because place would turn a negative start into 0 and hide it. A
    // first title column of 2 moved by -3 gives -1, so the title columns are dropped.
    if (w.first_title_column + dc < 0) w.title_columns = 0;
    if (w.first_title_row + dr < 0) w.title_rows = 0;
    w.first_title_column = place(w.first_title_column + dc, kMaxColumn);
    w.first_title_row = place(w.first_title_row + dr, kMaxRow);
    // Uses the placed start: titles that begin on the sheet may still run past its last column or
    // row.
    if (w.first_title_column + w.title_columns > kColumns) w.title_columns = 0;
    if (w.first_title_row + w.title_rows > kRows) w.title_rows = 0;
}

void keep_widths_in_range(DisplayWindow& w) {
    w.global_format &= 0xFF;
    // A global width out of range falls back to the default, while the single column widths below
    // are only capped, so small values and zero stay as they are.
    if (w.global_width < kMinColumnWidth || w.global_width > kMaxColumnWidth) w.global_width = kDefaultColumnWidth;
    for (uint8_t& width : w.column_widths) width = std::min<uint8_t>(width, kMaxColumnWidth);
}

// A split stays only where the two windows fill this screen exactly;
// placements follow from the sizes, whatever the file said.
void fit_windows() {
    auto& [first, second] = g_windows.windows;
    const int columns = g_drivers.columns;
    const int rows = g_drivers.rows;
    // The sizes are tested for at least 1 as well as for their sum, since an empty window beside
    // one that fills the rest would also add up.
    if (g_windows.split == Split::Vertical &&
        (first.width < 1 || second.width < 1 || first.width + second.width + kSideColumns != columns))
        g_windows.split = Split::None;
    // On a 25-row screen the two windows must share 25 - 6 = 19 rows, for example 10 and 9.
    if (g_windows.split == Split::Horizontal &&
        (first.visible_rows < 1 || second.visible_rows < 1 ||
         first.visible_rows + second.visible_rows + kSplitPanelRows != rows))
        g_windows.split = Split::None;
    // Without a split only the first window can be current.
    if (g_windows.split == Split::None) g_windows.current = 0;

    // Supplies the placement and size of a single window. Each window takes from it the dimension
    // that the split does not divide, or both when there is no split.
    DisplayWindow alone;
    fill_worksheet_area(alone);
    for (DisplayWindow& w : g_windows.windows) {
        w.screen_column = alone.screen_column;
        w.screen_row = alone.screen_row;
        if (g_windows.split != Split::Vertical) w.width = alone.width;
        if (g_windows.split != Split::Horizontal) w.visible_rows = alone.visible_rows;
        // Needs the final visible_rows from the line above. Titles that would leave no row for
        // cells are dropped.
        if (w.title_rows >= w.visible_rows) w.title_rows = 0;
    }
    if (g_windows.split == Split::Vertical) second.screen_column = static_cast<uint16_t>(first.width + kSideColumns);
    // With 25 rows and a second window of 9, this is 25 - 1 - 9 = 15, which leaves the bottom line
    // free below it.
    if (g_windows.split == Split::Horizontal)
        second.screen_row = static_cast<uint16_t>(rows - 1 - second.visible_rows);
}

template <int Index>
void put_present_window(FieldWriter& out) {
    put_window(out, g_windows.windows[Index]);
}

template <int Index>
Next take_window_record(FieldReader& in) {
    DisplayWindow w = take_window(in);
    move_window(w);
    keep_widths_in_range(w);
    g_windows.windows[Index] = w;
    // With a split, the first window waits for the second one's record: fit_windows compares both
    // sizes and could cancel the split because of the old second window.
    if (Index == 1 || !screen_is_split()) fit_windows();
    return Next::Continue;
}

template <int Index>
Next take_column_width(FieldReader& in) {
    const uint16_t column = in.u16();
    const uint8_t width = in.u8();
    // A column off the sheet is ignored, as it would index past column_widths.
    if (column <= kMaxColumn)
        g_windows.windows[Index].column_widths[column] = std::min<uint8_t>(width, kMaxColumnWidth);
    return Next::Continue;
}

Next take_current_window(FieldReader& in) {
    const bool second = in.u8() == kSecondWindowNumber;
    // window_key takes no window number, so it is called only when the file's choice differs from
    // the current window. The split must already be in place by then.
    if (screen_is_split() && second != (g_windows.current == 1)) window_key();
    return Next::Continue;
}

// --- Cells -----------------------------------------------------------------------------

struct CellHead {
    uint8_t format;
    uint16_t column;
    uint16_t row;
};

// A cell record shorter than its fixed fields is read over zeros.
template <uint16_t Bytes>
void put_zeros(FieldWriter& out) {
    out.bytes(std::array<uint8_t, Bytes>{});
}

// Takes the five bytes of kCellPrefixBytes in file order: format, column, row.
CellHead take_cell_head(FieldReader& in) {
    CellHead h;
    h.format = in.u8();
    h.column = in.u16();
    h.row = in.u16();
    return h;
}

void require_wanted_name() {
    // Reached from the first cell that asks for a place, so the wanted name must stand before the
    // cells in the file.
    if (g_read.named && !g_read.found) report_error(Err::NamedRangeNotInFile);
}

// Where a cell of the file lands: nowhere when it lies outside the named
// range, or off the sheet (which a Combine reports afterwards).
std::optional<CellRef> landing(const CellHead& h) {
    require_wanted_name();
    // Worked in int, so that adding the target cannot wrap a 16-bit column back onto the sheet.
    int col = h.column;
    int row = h.row;
    if (g_read.named) {
        // Example: the range starts at column 1, row 2 in cell counting and the target is column
        // 5, row 0. A file cell at column 2, row 2 becomes 1, 0 and lands at column 6, row 0.
        if (!g_read.found_defined || col < g_read.found_first_col || col > g_read.found_last_col ||
            row < g_read.found_first_row || row > g_read.found_last_row)
            return std::nullopt;
        col -= g_read.found_first_col;
        row -= g_read.found_first_row;
    }
    col += g_read.target.col;
    row += g_read.target.row;
    // Only the upper limits need a test: the range check above leaves no negative difference, and
    // the other terms are unsigned.
    if (col > kMaxColumn || row > kMaxRow) {
        if (g_read.kind == ReadKind::Combine) g_read.cells_lost = true;
        return std::nullopt;
    }
    return CellRef{static_cast<uint16_t>(col), static_cast<uint16_t>(row)};
}

void set_format(CellRef at, CellSlot slot, uint8_t format) {
    // The slot is a copy, so neither the format nor content set by the caller reaches the sheet
    // until put_slot.
    slot.format = format;
    put_slot(at, slot);
}

// Add and Subtract change only cells that hold a number or nothing.
void combine_value(CellRef at, const ExtReal& file_value) {
    const Cell cell = get_cell(at);
    switch (cell.type) {
        // Blank counts as zero, so subtracting 3 from an empty cell stores -3.
        case CellType::Blank: push_zero(); break;
        case CellType::Integer: push_int(cell.integer); break;
        case CellType::Number: push_stored(memory_at(cell.block)); break;
        // Labels, formulas and other types are left as they are, with nothing pushed on the number
        // stack.
        default: return;
    }
    // The sheet's value is pushed first and the file's second, so that Subtract gives sheet minus
    // file: 10 and 3 give 7.
    push_real(file_value);
    if (g_read.operation == CombineOperation::Add)
        add();
    else
        sub();
    store_number(at);
}

void place_number(CellRef at, uint8_t format, uint64_t bits) {
    if (adds_values()) {
        // The file's format is not used here; a combined cell is changed in value only.
        combine_value(at, from_stored(bits));
        return;
    }
    const CellSlot slot = new_cell(at, CellType::Number, 8);
    write_stored(slot.block(), bits);
    set_format(at, slot, format);
}

Next take_blank_cell(FieldReader& in) {
    const CellHead h = take_cell_head(in);
    // A blank in the file must not erase a cell of the sheet, so a Combine passes over it before
    // even asking for its place.
    if (g_read.kind == ReadKind::Combine) return Next::Continue;
    if (std::optional<CellRef> at = landing(h)) set_format(*at, new_cell(*at, CellType::Blank, 0), h.format);
    return Next::Continue;
}

Next take_integer_cell(FieldReader& in) {
    const CellHead h = take_cell_head(in);
    // The word is signed: 0xFFFF in the file is -1.
    const int16_t value = static_cast<int16_t>(in.u16());
    std::optional<CellRef> at = landing(h);
    if (!at) return Next::Continue;
    // An Integer cell cannot hold -32768; a Number keeps its value.
    if (adds_values() || value < -kMaxIntegerCell) {
        place_number(*at, h.format, to_stored(from_int(value)));
        return Next::Continue;
    }
    CellSlot slot = new_cell(*at, CellType::Integer, 0);
    slot.content = static_cast<uint16_t>(value);
    set_format(*at, slot, h.format);
    return Next::Continue;
}

Next take_number_cell(FieldReader& in) {
    const CellHead h = take_cell_head(in);
    const uint64_t bits = in.u64();
    if (std::optional<CellRef> at = landing(h)) place_number(*at, h.format, bits);
    return Next::Continue;
}

// The text runs to its NUL; a record cut to the accepted length, or one
// that ends early, gives what it holds. With no text there is nothing to place.
Next take_label_cell(FieldReader& in) {
    const CellHead h = take_cell_head(in);
    const std::span<const uint8_t> rest = in.take(in.remaining());
    // Without a NUL, find gives the end of the record and all of it counts. The cap leaves room
    // for the cell prefix and a closing NUL.
    const size_t length = std::min<size_t>(static_cast<size_t>(std::ranges::find(rest, 0) - rest.begin()),
                                           kMaxLabelCellBytes - kCellPrefixBytes - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), length);
    if (text.empty()) return Next::Continue;
    if (adds_values()) {
        // Add and Subtract place no labels, but a wanted name that has not turned up by now is
        // still reported.
        require_wanted_name();
        return Next::Continue;
    }
    if (std::optional<CellRef> at = landing(h)) {
        store_label(*at, text);
        // Comes after store_label, which makes the cell that the format belongs to.
        set_cell_format(*at, h.format);
    }
    return Next::Continue;
}

// The code is kept as the file has it, up to the stated length or the end
// of the record: damaged code is the evaluator's to report, as a
// computation error or an illegal formula.
Next take_formula_cell(FieldReader& in) {
    const CellHead h = take_cell_head(in);
    const uint64_t value = in.u64();
    const uint16_t stated = in.u16();
    // The smallest of the three bounds wins: a stated length of 40 with 25 bytes left in the
    // record takes 25, so take cannot fail here.
    const std::span<const uint8_t> code = in.take(std::min<size_t>({stated, in.remaining(), g_code.size()}));
    const uint16_t length = static_cast<uint16_t>(code.size());
    std::optional<CellRef> at = landing(h);
    if (!at) return Next::Continue;
    if (adds_values()) {
        // Add and Subtract use the formula's last value from the file; its code is not looked at.
        combine_value(*at, from_stored(value));
        return Next::Continue;
    }
    const std::span<uint8_t> copy(g_code.data(), length);
    std::ranges::copy(code, copy.begin());
    // Must happen before store_formula, which is given the shifted copy.
    if (g_read.column_offset != 0 || g_read.row_offset != 0)
        shift_absolute_references(copy, g_read.column_offset, g_read.row_offset);
    const Location record = store_formula(*at, copy.data(), length);
    // Gives the new formula the value saved in the file.
    write_stored(record, value);
    set_cell_format(*at, h.format);
    return Next::Continue;
}

// --- Tables -------------------------------------------------------------------------------

// Cells first: they are most of a file.
constexpr RecordType kCombineRecords[] = {
    {wks::kNumberCell, kNumberCellBytes, put_zeros<kNumberCellBytes>, take_number_cell},
    {wks::kFormulaCell, kMaxRecordData, put_zeros<kFormulaCellFixedBytes>, take_formula_cell},
    {wks::kLabelCell, kMaxLabelCellBytes, put_zeros<kCellPrefixBytes>, take_label_cell},
    {wks::kIntegerCell, kIntegerCellBytes, put_zeros<kIntegerCellBytes>, take_integer_cell},
    {wks::kBlankCell, kBlankCellBytes, put_zeros<kBlankCellBytes>, take_blank_cell},
    {wks::kHeader, 2, put_expected_version, take_header},
    {wks::kEnd, 0, nullptr, take_end},
    {wks::kUsedRange, kUsedRangeBytes, nullptr, take_used_range},
    {wks::kRangeName, kRangeNameBytes, nullptr, take_range_name},
};

// Settings, windows and graphs are left out of a Combine, which skips them as unknown types.
// Entries with a null `current` fail with "Illegal file format" when the record is too short for
// their fields.
constexpr RecordType kRetrieveOnlyRecords[] = {
    {wks::kFirstWindow, kWindowRecordBytes, put_present_window<0>, take_window_record<0>},
    {wks::kFirstWindowWidth, kColumnWidthBytes, nullptr, take_column_width<0>},
    {wks::kSecondWindow, kWindowRecordBytes, put_present_window<1>, take_window_record<1>},
    {wks::kSecondWindowWidth, kColumnWidthBytes, nullptr, take_column_width<1>},
    {wks::kCurrentWindow, 1, nullptr, take_current_window},
    {wks::kNamedGraph, kNamedGraphBytes, put_fresh_named_graph, take_named_graph},
};

const std::vector<RecordType>& retrieve_records() {
    // Built once, on the first Retrieve, and not changed after that, so pointers into it stay
    // good. Should a type appear twice, the entry inserted first is the one used.
    static const std::vector<RecordType> table = [] {
        std::vector<RecordType> t(std::begin(kCombineRecords), std::end(kCombineRecords));
        t.insert(t.end(), std::begin(kRetrieveOnlyRecords), std::end(kRetrieveOnlyRecords));
        t.insert(t.end(), kLeadingSettings.begin(), kLeadingSettings.end());
        t.insert(t.end(), kTrailingSettings.begin(), kTrailingSettings.end());
        return t;
    }();
    return table;
}

void start_read(ReadKind kind, CellRef target) {
    // Clears everything at once, so that a name found or a cell lost in an earlier read cannot
    // show up in this one.
    g_read = {};
    g_read.kind = kind;
    g_read.target = target;
    g_read.protection_before = global_protection();
}

// Runs only after the end record; a read that ends in an error does not get here. The visible
// columns are worked out before scrolling, once for each window.
void finish_read() {
    for (DisplayWindow& w : g_windows.windows) {
        compute_visible_columns(w);
        scroll_into_view(w);
    }
    request_recalculation(false);
    g_program.redraw_all = true;
}

// Whatever ends a Combine, protection is as it was before.
}  // namespace

void read_worksheet_retrieve(RecordInput& input) {
    start_read(ReadKind::Retrieve, {0, 0});
    read_records(input, retrieve_records());
    // Needed even after the window records: a file may hold none, or only the first one of a
    // split.
    fit_windows();
    finish_read();
}

void read_worksheet_retrieve() {
    // A default RecordInput reads from the open main file.
    RecordInput file;
    read_worksheet_retrieve(file);
}

void read_worksheet_combine(RecordInput& input, CellRef target, std::string_view range_name,
                            CombineOperation operation) {
    // Made before the header handler can turn protection off, so it also covers a read that ends
    // in an error.
    const ProtectionRestored protection;
    start_read(ReadKind::Combine, target);
    g_read.operation = operation;
    // These follow start_read, which would clear them.
    g_read.named = !range_name.empty();
    g_read.wanted = name_field(range_name);
    read_records(input, kCombineRecords);
    finish_read();
    // The warning waits until the cells that did fit are in place and the windows are up to date.
    if (g_read.cells_lost) warn(Err::CombineFileLost);
}

void read_worksheet_combine(CellRef target, std::string_view range_name, CombineOperation operation) {
    RecordInput file;
    read_worksheet_combine(file, target, range_name, operation);
}

}  // namespace clc
