// /Worksheet Status: the settings of the sheet and the current window on
// the three control-panel lines, until a key is pressed.
#include "commands/settings_commands.h"
#include "drivers/drivers.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "number/format_code.h"
#include "sheet/cell_store.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kPanelRows = 3;
// Also used as the number of heading lines, since the headings fill the rows above the figures.
// kHeadings needs one entry for each of those rows.
constexpr int kFigureRow = kPanelThirdRow;

// Where each figure starts on the third line.
namespace Column {
// These positions match the words in kHeadings: Format starts at 20 and Prefix at 30 in both.
// Moving one means moving the other. Mode and Order share the single heading Recalculation.
constexpr int Mode = 0;
constexpr int Order = 10;
constexpr int Format = 20;
constexpr int Prefix = 30;
constexpr int Width = 40;
constexpr int Memory = 50;
constexpr int Protection = 60;
}  // namespace Column

constexpr const char* kHeadings[] = {
    "                              Label     Column    Avail",
    "  Recalculation     Format    Prefix    Width     Memory    Protect",
};

const char* order_text(RecalcOrder order) {
    switch (order) {
    case RecalcOrder::Columnwise: return "COLUMN";
    case RecalcOrder::Rowwise: return "ROW";
    // Natural leaves the switch for the return below it, which also gives every path a result.
    case RecalcOrder::Natural: break;
    }
    return "NATURAL";
}

void at(int column) { set_output_position(column, kFigureRow); }

}  // namespace

MenuResult status_command() {
    // Format and column width are read from the current window, while the other figures belong to
    // the program or the sheet.
    const DisplayWindow& w = current_window();
    clear_lines(0, kPanelRows);
    for (int row = 0; row < kFigureRow; ++row) {
        set_output_position(0, row);
        put_text(kHeadings[row]);
    }
    at(Column::Mode);
    put_text(g_program.auto_recalc ? "AUTO" : "MANUAL");
    at(Column::Order);
    put_text(order_text(g_recalc.order));
    at(Column::Format);
    put_text(format_indicator(static_cast<uint8_t>(w.global_format)).text());
    at(Column::Prefix);
    // Shows the prefix character itself, not a word for the alignment.
    put_char(g_entry_settings.default_label_prefix);
    at(Column::Width);
    put_decimal(w.global_width);
    at(Column::Memory);
    put_decimal32(free_gap_size());
    at(Column::Protection);
    put_text(global_protection() ? "ON" : "OFF");
    hide_cursor();
    // Holds the figures on screen until a key arrives; the key's value is dropped, so it does not
    // act as a command.
    read_key();
    return MenuResult::Done;
}

}  // namespace clc
