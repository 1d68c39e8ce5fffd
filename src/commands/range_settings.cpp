// /Range Format, Label-Prefix, Protect and Unprotect: a setting applied to
// every cell of a range, after which the worksheet is redrawn.
#include "commands/command_steps.h"
#include "commands/format_menu.h"
#include "commands/settings_commands.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "number/format_code.h"
#include "sheet/cell_store.h"

namespace clc {
namespace {

// Every range prompt here starts anchored at the pointer, from the start of
// the prompt line.
bool ask_range(uint16_t help, const char* prompt, CellRange& range) {
    return range_step(0, help, prompt, range, StartMode::Range);
}

// Every cell of the range inside the cell table gets a new format byte.
template <class NewFormat>
void reformat(const CellRange& range, NewFormat new_format) {
    for_each_cell(range, CellOrder::Columnwise,
                  [&](CellRef ref, const Cell& cell) { set_cell_format(ref, new_format(cell.format)); });
}

MenuResult done_and_redraw() {
    g_program.redraw_all = true;
    return MenuResult::Done;
}

// Reset creates no cells: only the used part of the range is reset. Other
// formats first extend the cell table over the whole range.
void apply_format(const CellRange& range, uint8_t code) {
    CellRange cells = range;
    if (code == kFormatDefault) {
        TrimResult used = trim_range(range);
        if (used.empty) return;
        cells = used.range;
    } else {
        ensure_cell(range.last());
    }
    reformat(cells, [code](uint8_t format) { return static_cast<uint8_t>((format & kProtectionBit) | code); });
}

MenuResult set_protection_bits(uint16_t help, const char* prompt, bool protect) {
    CellRange range;
    if (!ask_range(help, prompt, range)) return MenuResult::Again;
    ensure_cell(range.last());
    reformat(range, [protect](uint8_t format) {
        return static_cast<uint8_t>(protect ? format | kProtectionBit : format & ~kProtectionBit);
    });
    return done_and_redraw();
}

}  // namespace

// ESC at the range prompt goes back to the format menu.
MenuResult range_format_command() {
    int chosen = 0;   // lit again after ESC at the range
    for (;;) {
        g_program.help_context = Help::FormatChoice;
        MenuAnswer<uint8_t> format = choose_format(FormatMenu::WithReset, &chosen);
        if (!format.value) return format.result;
        CellRange range;
        if (!ask_range(Help::FormatRange, "Enter range to format: ", range)) continue;
        apply_format(range, *format.value);
        return done_and_redraw();
    }
}

// Only labels change: their first character is the prefix.
MenuResult range_label_prefix_command() {
    int chosen = 0;   // lit again after ESC at the range
    for (;;) {
        g_program.help_context = Help::PrefixChoice;
        MenuAnswer<char> prefix = choose_prefix(chosen);
        if (!prefix.value) return prefix.result;
        CellRange range;
        if (!ask_range(Help::PrefixRange, "Enter range of labels: ", range)) continue;
        ensure_cell(range.last());
        for_each_cell(range, CellOrder::Columnwise, [&](CellRef, const Cell& cell) {
            if (cell.type == CellType::Label && !label_text(cell.block).empty())
                *memory_at(cell.block) = static_cast<uint8_t>(*prefix.value);
        });
        return done_and_redraw();
    }
}

MenuResult range_protect_command() {
    return set_protection_bits(Help::ProtectRange, "Enter range to protect: ", true);
}

MenuResult range_unprotect_command() {
    return set_protection_bits(Help::UnprotectRange, "Enter range to unprotect: ", false);
}

}  // namespace clc
