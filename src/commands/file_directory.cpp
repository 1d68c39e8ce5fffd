/*
 * Shows the current directory, which ENTER keeps and typing replaces. The first key that can begin
 * a path goes into the shared entry line, and the line editor completes the text before it is made
 * current. ESC at either stage leaves the directory as it was.
 */
#include "frame/help_contexts.h"
#include "menus/prompt_input.h"
#include "drivers/drivers.h"
#include "files/configuration.h"
#include "files/directories.h"
#include "commands/file_commands.h"
#include "frame/program_state.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

// A letter may begin a drive or a name. Digits are not accepted as the first key and get a beep.
bool starts_directory(KeyCode key) {
    return key == '.' || key == '\\' || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

}  // namespace

MenuResult file_directory_command() {
    g_program.help_context = Help::FileDirectory;
    g_program.mode = Mode::Edit;
    set_output_position(0, kPromptRow);
    clear_to_end_of_line();
    put_text("Enter current directory: ");
    // Taken between the prompt and the directory, so the old text can later be erased from here
    // while the prompt stays.
    const OutputPosition after = output_position();
    put_text(get_directory());
    KeyCode key = 0;
    for (;;) {
        set_cursor(after.column, after.row);
        key = next_key();
        if (key == Key::Enter) return MenuResult::Done;
        if (key == Key::Esc) return MenuResult::Again;
        if (starts_directory(key)) break;
        td_beep();
    }
    // The key replaces the directory shown.
    g_entry_line[0] = static_cast<char>(key);
    set_output_position(after.column, after.row);
    clear_to_end_of_line();
    std::optional<int> length = edit_line(1, 1, kDirectoryFieldBytes, false, false);
    if (!length) return MenuResult::Again;
    // The length bounds the view, so older characters further along in the shared line are not
    // taken in.
    set_directory(std::string_view(g_entry_line, static_cast<size_t>(*length)));
    return MenuResult::Done;
}

}  // namespace clc
