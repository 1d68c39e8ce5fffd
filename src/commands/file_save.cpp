/*
 * Saves the whole worksheet with its formulas: the name is settled first, then the overwrite
 * question, and only after both is the output created, written and finished.
 */
#include "commands/current_file.h"
#include "commands/file_commands.h"
#include "files/file_layer.h"
#include "commands/file_prompts.h"
#include "files/worksheet_writer.h"
#include "frame/help_contexts.h"

namespace clc {
namespace {

constexpr size_t kRememberedLength = 20;   // of the name as typed

}  // namespace

MenuResult file_save_command() {
    for (;;) {
        std::optional<std::string> name =
            prompt_file_name(Help::SaveName, FileKind::Worksheet, "Enter save file name: ", current_file_name());
        if (!name) return MenuResult::Again;
        switch (confirm_replace(FileKind::Worksheet, *name)) {
        case Replace::Escape: continue;
        case Replace::Stop: return MenuResult::Done;
        case Replace::Proceed: break;
        }
        create_output(FileKind::Worksheet, *name);
        // A 25-character name is remembered as its first 20 characters; create_output above still
        // gets the full name.
        set_current_file_name(std::string_view(*name).substr(0, kRememberedLength));
        write_worksheet(whole_worksheet(), SaveMode::Formulas);
        finish_output();
        return MenuResult::Done;
    }
}

}  // namespace clc
