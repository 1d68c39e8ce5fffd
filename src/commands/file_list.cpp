/*
 * Lists the files of a chosen kind over the worksheet area, seven names to a row, with the free
 * disk space shown above. The first match is looked for before the screen is cleared. A running
 * count then places each name, and the search goes on until no further name is found.
 */
#include <string>

#include "frame/help_contexts.h"
#include "menus/prompt_input.h"
#include "drivers/drivers.h"
#include "files/directories.h"
#include "commands/file_commands.h"
#include "commands/file_kinds.h"
#include "files/file_search.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr MenuItem kKindMenu[] = {
    {"Worksheet", "Display the names of all worksheet files on current disk", item_chosen},
    {"Print", "Display the names of all print files on current disk", item_chosen},
    {"Graph", "Display the names of all graph files on current disk", item_chosen},
    kMenuEnd,
};

constexpr int kFirstRow = 3;          // the names cover the worksheet area
constexpr int kNamesPerRow = 7;
constexpr int kNameColumnWidth = 10;

// Leaves out the three rows above the list and one more row: a 25-row screen gives 21 rows, or 147
// names.
int list_rows() { return g_drivers.rows - 1 - kFirstRow; }

void clear_list_area() { clear_lines(kFirstRow, list_rows()); }

void show_free_space() {
    clear_lines(kPromptRow, 2);
    set_output_position(0, kPromptRow);
    put_text("Available disk space (bytes): ");
    put_decimal32(free_disk_space());
}

}  // namespace

MenuResult file_list_command() {
    MenuPick kind = pick_from_menu(kKindMenu, Help::ListKind);
    if (!kind.value) return kind.result;
    std::string name;
    if (!find_first_file(kKindMenuKinds[*kind.value], "*", name)) report_error(Err::NoFilesOfType);
    clear_list_area();
    show_free_space();
    g_program.redraw_all = true;
    // When the names fill the area, a key shows the next of them.
    const int per_screen = list_rows() * kNamesPerRow;
    int place = 0;
    do {
        // Tested before a name is placed and not after, so a list that exactly fills the area does
        // not lead to an empty page.
        if (place == per_screen) {
            hide_cursor();
            read_key();
            clear_list_area();
            place = 0;
        }
        // Place 9, the tenth name, goes to column 20 of the second row, screen row 4.
        set_output_position(place % kNamesPerRow * kNameColumnWidth, kFirstRow + place / kNamesPerRow);
        put_text(name);
        ++place;
    } while (find_next_file(name));
    hide_cursor();
    read_key();
    return MenuResult::Done;
}

}  // namespace clc
