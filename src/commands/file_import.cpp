/*
 * Reads a print file into the worksheet from the cell pointer on, each line as one label or as a
 * row of numbers and quoted labels. The item functions store what they find at the target, move it
 * right and return where the scan goes on; the main loop handles line ends and moves the target
 * down. A carriage return or Ctrl-Z in the line buffer is what stops the scan.
 */
#include <array>
#include <string>

#include "commands/command_steps.h"
#include "commands/file_commands.h"
#include "files/file_layer.h"
#include "commands/file_prompts.h"
#include "formula/number_reader.h"
#include "formula/recalculation.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "ui/display_window.h"

namespace clc {
namespace {

enum class ImportMode : uint8_t { Text, Numbers };

constexpr MenuItem kModeMenu[] = {
    {"Text", "Enter each line of file as a single label", item_chosen},
    {"Numbers", "Treat each line as numbers and quoted labels", item_chosen},
    kMenuEnd,
};
constexpr ImportMode kModes[] = {ImportMode::Text, ImportMode::Numbers};

constexpr char kQuote = '"';
constexpr char kLeftPrefix = '\'';
// Columns count from 0, so with 256 of them IV is 255 and this is 254, column IU.
constexpr uint16_t kLastNumberColumn = kColumns - 2;   // numbers stop short of column IV

bool ends_line(char c) { return c == static_cast<char>(kCarriageReturn) || c == static_cast<char>(kCtrlZ); }
bool starts_number(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

// Where the next item goes: along the row from the pointer's column, one
// row down for each line.
struct Target {
    // Kept apart because next.col moves with each item, and every new line starts from this column
    // again.
    uint16_t start_column = 0;
    CellRef next;

    void stored() {
        ++next.col;
        request_recalculation(false);
    }
};

// The label from text up to the end of the line, or to `until`.
const char* import_label(const char* text, Target& at, char until) {
    const char* end = text;
    while (!ends_line(*end) && *end != until) ++end;
    // The prefix makes the text a label: in Text mode a line reading 12 is stored as '12 and not
    // as a number.
    store_label(at.next, std::string(1, kLeftPrefix) + std::string(text, end));
    at.stored();
    return end;
}

const char* import_number(const char* text, Target& at) {
    const char* after = read_number(text);
    // Only the first character was checked, so a number need not follow. Stepping over that
    // character keeps the scan from standing still.
    if (!after) return text + 1;
    if (at.next.col <= kLastNumberColumn) {
        store_number(at.next);
        at.stored();
    } else {
        // The number read waits on the number stack. Past the last column nothing stores it, so it
        // is dropped to keep the stack level.
        drop();
    }
    return after;
}

// One item of a Numbers line: a quoted label, a number, or a character
// that separates them. Returns where the scan goes on.
const char* import_item(const char* text, Target& at) {
    if (*text == kQuote) {
        const char* end = import_label(text + 1, at, kQuote);
        // The closing quote is skipped, or it would open another label. A label without one runs
        // to the line's end, which is left for the main loop. So "ab",12 gives a label, a skipped
        // comma and a number one column on.
        return *end == kQuote ? end + 1 : end;
    }
    if (starts_number(*text)) return import_number(text, at);
    return text + 1;
}

void import_file(std::string_view name, ImportMode mode) {
    const DisplayWindow& w = current_window();
    Target at{w.pointer_column, {w.pointer_column, w.pointer_row}};
    std::array<char, kLineBufferSize> line;
    open_input(FileKind::Print, name);
    read_text_line(line);
    const char* scan = line.data();
    g_program.redraw_all = true;
    for (;;) {
        if (*scan == static_cast<char>(kCtrlZ)) break;
        if (*scan == static_cast<char>(kCarriageReturn)) {
            // On the last row the rest of the file is left unread, so the row never passes the
            // sheet's end.
            if (at.next.row == kRows - 1) break;
            read_text_line(line);
            scan = line.data();
            // An empty line stores nothing but still moves the target down a row.
            at.next = {at.start_column, static_cast<uint16_t>(at.next.row + 1)};
            continue;
        }
        if (mode == ImportMode::Numbers) scan = import_item(scan, at);
        else scan = import_label(scan, at, kCarriageReturn);
    }
    close_input();
}

}  // namespace

MenuResult file_import_command() {
    // The return type is spelled out because the two returns, nullopt and Done, differ in type.
    return menu_then_steps(kModeMenu, Help::ImportMode, [](int mode) -> std::optional<MenuResult> {
        std::optional<std::string> name = prompt_file_name(Help::ImportName, FileKind::Print, "Enter name of file to import: ");
        if (!name) return std::nullopt;
        import_file(*name, kModes[mode]);
        return MenuResult::Done;
    });
}

}  // namespace clc
