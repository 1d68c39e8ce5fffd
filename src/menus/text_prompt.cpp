/*
 * Edits a text in the shared entry line and copies it to the caller's buffer only once the edit is
 * finished, so cancelling leaves that buffer untouched.
 */
#include <algorithm>
#include <cstring>

#include "menus/prompts.h"
#include "ui/line_editor.h"

namespace clc {

bool text_prompt(std::string_view prompt, char* buffer, int limit, bool show_current) {
    clear_to_end_of_line();
    put_text(prompt);
    // The editor holds at most one line buffer less its terminator.
    limit = std::clamp(limit, 1, kLineBufferSize - 1);
    int length = 0;
    if (show_current) {
        // One place is kept for the NUL: a limit of 40 offers at most 39 characters.
        length = static_cast<int>(strnlen(buffer, static_cast<size_t>(limit - 1)));
        std::memcpy(g_entry_line, buffer, static_cast<size_t>(length));
    }
    std::optional<int> edited = edit_line(length, length, limit, false, false);
    if (!edited) return false;
    std::memcpy(buffer, g_entry_line, static_cast<size_t>(*edited) + 1);
    return true;
}

}  // namespace clc
