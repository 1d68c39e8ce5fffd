/*
 * Reduces the replace question to three outcomes, asking nothing when the file does not exist.
 */
#include "commands/file_confirmations.h"
#include "files/file_layer.h"
#include "commands/file_prompts.h"

namespace clc {

Replace confirm_replace(FileKind kind, std::string_view name) {
    if (!file_exists(kind, name)) return Replace::Proceed;
    const MenuAnswer<bool> answer = ask_replace_file();
    if (answer.result == MenuResult::Again) return Replace::Escape;
    // An answer without a value counts as a refusal.
    return answer.value.value_or(false) ? Replace::Proceed : Replace::Stop;
}

}  // namespace clc
