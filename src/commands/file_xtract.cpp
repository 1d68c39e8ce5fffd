/*
 * Writes one range of the sheet to a worksheet file, as formulas or as current values. The mode
 * menu comes first, then the name, the range and the overwrite question, all before the output is
 * created. ESC at the name or at the overwrite question goes back to the mode menu, while ESC at
 * the range asks for the name again.
 */
#include "commands/command_steps.h"
#include "commands/file_commands.h"
#include "files/file_layer.h"
#include "commands/file_prompts.h"
#include "files/worksheet_writer.h"
#include "frame/help_contexts.h"

namespace clc {
namespace {

constexpr MenuItem kModeMenu[] = {
    {"Formulas", "Save formulas", item_chosen},
    {"Values", "Save current formula values only", item_chosen},
    kMenuEnd,
};
// In the order of kModeMenu, whose item number indexes it.
constexpr SaveMode kModes[] = {SaveMode::Formulas, SaveMode::Values};

// Offered again by the next Xtract.
CellRange g_xtract_range;

// The steps after the mode; nothing when ESC goes back to the mode menu.
std::optional<MenuResult> xtract_as(SaveMode mode) {
    for (;;) {
        std::optional<std::string> name = prompt_file_name(Help::XtractName, FileKind::Worksheet, "Enter xtract file name: ");
        if (!name) return std::nullopt;
        if (!range_step(half_width(), Help::XtractRange, "Enter xtract range: ", g_xtract_range, StartMode::PreviousRange))
            continue;
        switch (confirm_replace(FileKind::Worksheet, *name)) {
        case Replace::Escape: return std::nullopt;
        case Replace::Stop: return MenuResult::Done;
        case Replace::Proceed: break;
        }
        create_output(FileKind::Worksheet, *name);
        write_worksheet(g_xtract_range, mode);
        finish_output();
        return MenuResult::Done;
    }
}

}  // namespace

MenuResult file_xtract_command() {
    return menu_then_steps(kModeMenu, Help::XtractMode, [](int mode) { return xtract_as(kModes[mode]); });
}

}  // namespace clc
