/*
 * Brings another worksheet file, or one named range of it, into the current worksheet by copying,
 * adding or subtracting, with the cell pointer as the target. The operation is asked first, then
 * the scope, the range name if needed, and the file. The file is opened only when these answers
 * are complete, so ESC before that leaves the worksheet as it was.
 */
#include "commands/command_steps.h"
#include "commands/file_commands.h"
#include "files/file_layer.h"
#include "commands/file_prompts.h"
#include "files/worksheet_reader.h"
#include "frame/help_contexts.h"
#include "sheet/worksheet_settings.h"
#include "ui/display_window.h"

namespace clc {
namespace {

constexpr MenuItem kOperationMenu[] = {
    {"Copy", "Replace cells in worksheet with cell from file", item_chosen},
    {"Add", "Add values from file to values in worksheet", item_chosen},
    {"Subtract", "Subtract values from file from values in worksheet", item_chosen},
    kMenuEnd,
};
// Parallel to kOperationMenu: the item's place is the index, so place 2 is Subtract in both.
constexpr CombineOperation kOperations[] = {CombineOperation::Copy, CombineOperation::Add,
                                            CombineOperation::Subtract};

constexpr MenuItem kScopeMenu[] = {
    {"Entire File", "Incorporate entire file into worksheet", item_chosen},
    {"Named Range", "Incorporate only a named range from file into worksheet", item_chosen},
    kMenuEnd,
};
// The place of "Named Range" in the scope menu, counted from 0.
constexpr int kNamedRange = 1;

// The range name for a Named Range combine; nothing after ESC. A name is
// needed: an empty one is asked again.
bool ask_range_name(char (&name)[kNameFieldBytes]) {
    do {
        if (!text_step(Help::CombineSource, "Enter range name: ", name, kNameFieldBytes, false)) return false;
    } while (name[0] == '\0');
    return true;
}

void combine_file(std::string_view file, std::string_view range_name, CombineOperation operation) {
    const DisplayWindow& w = current_window();
    open_input(FileKind::Worksheet, file);
    read_worksheet_combine({w.pointer_column, w.pointer_row}, range_name, operation);
    close_input();
}

// The steps after the operation; nothing after ESC in the scope menu.
std::optional<MenuResult> combine_with(CombineOperation operation) {
    int chosen = 0;   // lit again after ESC in a later step
    for (;;) {
        MenuPick scope = pick_from_menu(kScopeMenu, Help::CombineSource, chosen);
        // No value can mean two things: Done ends the whole command and is passed up, while any
        // other result becomes an empty answer, which leads back to the operation menu.
        if (!scope.value) {
            if (scope.result == MenuResult::Done) return MenuResult::Done;
            return std::nullopt;
        }
        chosen = *scope.value;
        // Declared inside the loop, so a name typed before going back does not carry over into the
        // next round.
        char range_name[kNameFieldBytes] = "";
        if (*scope.value == kNamedRange && !ask_range_name(range_name)) continue;
        std::optional<std::string> file =
            prompt_file_name(Help::CombineSource, FileKind::Worksheet, "Enter name of file to combine: ");
        // ESC at the file name returns to the scope menu even for a named range, whose name is
        // then asked anew.
        if (!file) continue;
        combine_file(*file, range_name, operation);
        return MenuResult::Done;
    }
}

}  // namespace

MenuResult file_combine_command() {
    return menu_then_steps(kOperationMenu, Help::CombineOperation,
                           [](int operation) { return combine_with(kOperations[operation]); });
}

}  // namespace clc
