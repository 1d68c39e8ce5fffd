#include "commands/current_file.h"
#include "commands/file_commands.h"
#include "commands/file_prompts.h"

namespace clc {
namespace {

constexpr uint16_t kNameHelp = 0x3E;

}  // namespace

MenuResult file_retrieve_command() {
    std::optional<std::string> name = prompt_file_name(kNameHelp, FileKind::Worksheet, "Enter name of file to retrieve: ");
    if (!name) return MenuResult::Again;
    retrieve_worksheet(*name);
    return MenuResult::Done;
}

}  // namespace clc
