/*
 * Reads one typed range through the line editor and turns it into an absolute, sorted CellRange.
 */
#include "ui/typed_range_prompt.h"

#include <algorithm>
#include <optional>

#include "formula/cell_address.h"
#include "formula/reference_words.h"
#include "frame/error.h"
#include "ui/display_window.h"
#include "ui/line_editor.h"
#include "ui/screen_output.h"

namespace clc {

bool typed_range_prompt(const char* prompt, CellRange& range) {
    put_text(prompt);
    clear_to_end_of_line();
    if (!edit_line(0, 0, kRangeTextLimit, false, false)) return false;
    const DisplayWindow& w = current_window();
    CellRef origin{w.pointer_column, w.pointer_row};
    std::optional<RangeRead> read = read_range(g_entry_line, origin, TextContext::Prompt);
    // Text left over after a valid range is refused too. The next line dereferences read, so
    // report_error must not return.
    if (!read || *read->end != '\0') report_error(Err::IllegalAddress);
    CellRef a = decode_cell(read->range.first_col, read->range.first_row, origin);
    CellRef b = decode_cell(read->range.last_col, read->range.last_row, origin);
    // Corners may be typed in any order: C5..A2 comes back as A2..C5.
    range = {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col), std::max(a.row, b.row)};
    return true;
}

}  // namespace clc
