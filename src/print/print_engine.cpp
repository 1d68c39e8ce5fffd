/*
 * Turns a range into text lines in the entry line buffer and sends them through the output
 * channel, counting them into pages. A line is made by start_line, some drawing and end_line, in
 * that order; end_of_page_test then closes the page once its limit is reached. The count in
 * g_print_job.line_on_page ties the parts together: 0 is the top of a page, where the print loops
 * put out top margin and header before the next row. Lines may be built only while a
 * PrintLineTarget lives, which print_range, blank_line and finish_page set up.
 */
#include "print/print_engine.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "drivers/drivers.h"
#include "files/configuration.h"
#include "files/directories.h"
#include "files/print_output.h"
#include "print/page_heading.h"
#include "print/print_job.h"
#include "print/setup_string.h"
#include "sheet/cell_store.h"
#include "sheet/worksheet_settings.h"
#include "ui/display_window.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc {
namespace {

constexpr int kLastPrintColumn = kLineBufferSize - 2;   // 240: room for the CR after it
constexpr int kHeadingGap = 2;        // empty lines after the header, before the footer
constexpr int kHeadingLines = kHeadingGap + 1;
constexpr int kPaperMessageBlank = 40;
constexpr const char* kPaperMessage = "Replace paper - press any key";

const PrintSettings& settings() { return g_worksheet_settings.print; }
bool formatted() { return settings().output_form != kOutputUnformatted; }
// A cancelled channel leaves line_on_page unchanged, so a loop that waits for the count to move
// must test this too.
bool counting() { return output_channel() != OutputChannel::Cancelled; }

// Output goes into the print line (the entry line buffer) while it lives.
struct PrintLineTarget : LineBufferOutputScope {
    PrintLineTarget() : LineBufferOutputScope(LineBuffer::Entry) {}
};

void start_line() {
    std::fill_n(g_entry_line, kLineBufferSize, ' ');
    set_output_position(settings().margins.left, 0);
}

// Cut after the last non-blank character, end with a CR, send and count.
void end_line() {
    // With "AB" at left margin 4, length falls from 241 to 6, the CR goes to index 6 and 7
    // characters are sent. A blank line ends at length 0 and is sent as a lone CR.
    int length = kLastPrintColumn + 1;
    while (length > 0 && g_entry_line[length - 1] == ' ') --length;
    g_entry_line[length] = static_cast<char>(kCarriageReturn);
    put_output_line(std::span<const char>(g_entry_line, static_cast<size_t>(length + 1)));
    if (counting()) ++g_print_job.line_on_page;
}

void empty_line() {
    start_line();
    end_line();
}

void empty_lines(int count) {
    for (int i = 0; i < count; ++i) empty_line();
}

// The view spans the whole field, any NULs included, and points into the field itself rather than
// a copy.
template <size_t N>
std::string_view field_text(const std::array<char, N>& field) {
    return {field.data(), field.size()};
}

void heading_line(std::string_view text) {
    start_line();
    put_heading(text, {settings().margins.left, settings().margins.right, g_print_job.page_number, get_date()});
    end_line();
}

void top_of_page() {
    if (!formatted()) return;
    empty_lines(settings().margins.top);
    heading_line(field_text(settings().header));
    empty_lines(kHeadingGap);
}

void wait_for_paper() {
    // Output goes into the print line at this point, so the message needs the screen as its target
    // until this scope ends.
    ScreenOutputScope screen;
    const int bottom = g_drivers.rows - 1;
    set_output_position(0, bottom);
    put_text(kPaperMessage);
    td_beep();
    next_key();
    set_output_position(0, bottom);
    put_blanks(kPaperMessageBlank);
}

void end_of_page() {
    if (formatted()) {
        empty_lines(kHeadingGap);
        heading_line(field_text(settings().footer));
        empty_lines(settings().margins.bottom);
    }
    // The footer lines were counted by end_line as well, so the count is cleared after them. The
    // page number rises only now because the footer still shows the page it closes.
    g_print_job.line_on_page = 0;
    ++g_print_job.page_number;
    if (output_channel() == OutputChannel::Printer && g_default_settings.wait_at_page_end) wait_for_paper();
}

void end_of_page_test() {
    const PrintMargins& m = settings().margins;
    // The limit leaves room for what end_of_page adds: with page length 66 and bottom margin 2 it
    // is 66 - 3 - 2 = 61, and two empty lines, the footer and the margin bring the page to 66.
    const int limit = formatted() ? m.page_length - kHeadingLines - m.bottom : m.page_length;
    // Not a test for equality, as top_of_page adds its lines untested and may already have passed
    // a small limit.
    if (g_print_job.line_on_page >= limit) end_of_page();
}

// Empty lines to the end of the page; they stop early once Ctrl-Break
// has cancelled the output, as they are no longer counted.
void fill_page() {
    while (g_print_job.line_on_page != 0 && counting()) {
        empty_line();
        end_of_page_test();
    }
}

// --- As-Displayed --------------------------------------------------------

struct Band {
    const CellRange& range;
    const PrintBorders& borders;
    // Moves right from band to band, while range and borders stay the same.
    uint16_t first_column;
};

// Prints one range or border row; returns the last range column placed.
uint16_t print_row(const Band& band, uint16_t row) {
    const DisplayWindow& w = current_window();
    const int right = settings().margins.right;
    int position = settings().margins.left;
    start_line();
    auto place = [&](uint16_t column, int width) {
        const CellRef cell{column, row};
        // A blank cell only advances the position, so whatever is already drawn in its place
        // stays.
        if (is_nonblank(cell)) {
            set_output_position(position, 0);
            draw_cell(w, cell, width, right);
        }
        position += width;
    };
    if (band.borders.columns.set) {
        for (int c = band.borders.columns.first; c <= band.borders.columns.last; ++c) {
            const int width = column_width(w, c);
            // A column may end exactly at the right margin: from left margin 4 with widths of 9
            // and right margin 76, eight columns fit, as 4 + 72 = 76. Border columns come first
            // and leave less room for the range.
            if (position + width > right) break;
            place(static_cast<uint16_t>(c), width);
        }
    }
    // The first column is placed in any case, so the next band starts at least one column further
    // on and print_as_displayed comes to an end.
    uint16_t last_placed = band.first_column;
    for (int c = band.first_column; c <= band.range.last_col; ++c) {
        const int width = column_width(w, c);
        // The first range column of a line is placed even when it is too wide.
        if (c != band.first_column && position + width > right) break;
        place(static_cast<uint16_t>(c), width);
        last_placed = static_cast<uint16_t>(c);
    }
    end_line();
    end_of_page_test();
    return last_placed;
}

void print_border_rows(const Band& band) {
    const BorderSpan& rows = band.borders.rows;
    if (!rows.set) return;
    for (int r = rows.first; r <= rows.last; ++r) print_row(band, static_cast<uint16_t>(r));
}

// Prints the range band by band, each with all its rows. If A to H fit of a range A to L, the
// first pass returns H for its rows and the second starts at I.
void print_as_displayed(const CellRange& range, const PrintBorders& borders) {
    Band band{range, borders, range.first_col};
    for (;;) {
        uint16_t last_placed = band.first_column;
        for (int r = range.first_row; r <= range.last_row; ++r) {
            if (g_print_job.line_on_page == 0) {
                top_of_page();
                print_border_rows(band);
            } else if (r == range.first_row) {
                // A band that starts part way down a page, after an earlier job, gets its border
                // rows but no new header.
                print_border_rows(band);
            }
            last_placed = print_row(band, static_cast<uint16_t>(r));
        }
        if (last_placed >= range.last_col) return;
        band.first_column = static_cast<uint16_t>(last_placed + 1);
        // Each further band starts on a new page; nothing is added if the last row has just ended
        // one.
        fill_page();
    }
}

// --- Cell-Formulas -------------------------------------------------------

void print_cell_formulas(const CellRange& range) {
    // Cells outside the table are blank.
    const int last_row = std::min<int>(range.last_row, table_rows() - 1);
    const int last_col = std::min<int>(range.last_col, table_columns() - 1);
    for (int r = range.first_row; r <= last_row; ++r) {
        for (int c = range.first_col; c <= last_col; ++c) {
            const CellRef cell{static_cast<uint16_t>(c), static_cast<uint16_t>(r)};
            if (!is_nonblank(cell)) continue;
            // Tested only once a cell is found, so a range of blank cells puts out nothing, not
            // even a header.
            if (g_print_job.line_on_page == 0) top_of_page();
            start_line();
            put_cell_line(cell);
            end_line();
            // An unformatted listing runs on without page ends, and the count simply grows.
            if (formatted()) end_of_page_test();
        }
    }
}

// For an unset range the columns hold the unset marker, so set must be tested before first and
// last are used.
BorderSpan column_span(const CellRange& r) { return {r.is_set(), r.first_col, r.last_col}; }
BorderSpan row_span(const CellRange& r) { return {r.is_set(), r.first_row, r.last_row}; }

}  // namespace

void print_go() {
    const PrintSettings& p = settings();
    // Puts the corners in order and clips them to the worksheet; a range wholly off it comes back
    // unset and ends in the beep.
    const CellRange range = on_worksheet(p.range);
    if (!range.is_set()) {
        td_beep();
        return;
    }
    show_wait();
    const PrintBorders borders{column_span(on_worksheet(p.border_columns)), row_span(on_worksheet(p.border_rows))};
    if (output_channel() == OutputChannel::Printer) send_setup_string(field_text(p.setup));
    print_range(range, borders);
}

void print_range(const CellRange& range, const PrintBorders& borders) {
    {
        PrintLineTarget target;
        if (g_print_job.content == ContentMode::CellFormulas)
            print_cell_formulas(range);
        else
            print_as_displayed(range, borders);
    }
    // A cancel lasts for one range only: with the channel back at Printer, the next lines are sent
    // and counted again.
    if (output_channel() == OutputChannel::Cancelled) set_output_channel(OutputChannel::Printer);
}

void blank_line() {
    PrintLineTarget target;
    empty_line();
    end_of_page_test();
}

void finish_page() {
    PrintLineTarget target;
    // Moves the count off 0, where fill_page would do nothing, so that at the top of a page a
    // whole empty page goes out.
    empty_line();
    end_of_page_test();
    fill_page();
}

}  // namespace clc
