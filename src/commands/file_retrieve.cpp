/*
 * Asks for a worksheet name and retrieves that file; ESC at the prompt answers Again instead, with
 * nothing retrieved.
 */
#include "commands/current_file.h"
#include "commands/file_commands.h"
#include "commands/file_prompts.h"
#include "frame/help_contexts.h"

namespace clc {
MenuResult file_retrieve_command() {
    std::optional<std::string> name = prompt_file_name(Help::RetrieveName, FileKind::Worksheet, "Enter name of file to retrieve: ");
    if (!name) return MenuResult::Again;
    retrieve_worksheet(*name);
    return MenuResult::Done;
}

}  // namespace clc
