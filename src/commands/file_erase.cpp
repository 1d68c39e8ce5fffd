/*
 * Deletes one file once its kind, its name and a confirmation have been given. Each ESC goes back
 * one step: from the confirmation to the name, from the name to the kind.
 */
#include "commands/command_steps.h"
#include "commands/file_confirmations.h"
#include "commands/file_commands.h"
#include "commands/file_kinds.h"
#include "files/file_layer.h"
#include "commands/file_prompts.h"
#include "frame/help_contexts.h"

namespace clc {
namespace {

constexpr MenuItem kKindMenu[] = {
    {"Worksheet", "Erase worksheet file", item_chosen},
    {"Print", "Erase print file", item_chosen},
    {"Graph", "Erase graph file", item_chosen},
    kMenuEnd,
};

// The steps after the kind; nothing when ESC goes back to the kind menu.
std::optional<MenuResult> erase_of(FileKind kind) {
    for (;;) {
        std::optional<std::string> name = prompt_file_name(Help::EraseName, kind, "Enter name of file to erase: ");
        if (!name) return std::nullopt;
        MenuAnswer<bool> erase = ask_erase_file();
        if (erase.result == MenuResult::Again) continue;
        // A missing answer counts as No. The command ends with Done whether or not the file was
        // deleted.
        if (erase.value.value_or(false)) delete_file(kind, *name);
        return MenuResult::Done;
    }
}

}  // namespace

MenuResult file_erase_command() {
    return menu_then_steps(kKindMenu, Help::EraseKind, [](int kind) { return erase_of(kKindMenuKinds[kind]); });
}

}  // namespace clc
