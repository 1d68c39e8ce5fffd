/*
 * Reads one entry with edit_line() and passes it to store_entry(), reopening the same text until
 * it is accepted, cancelled or left empty.
 */
#include "ui/ready_mode.h"

#include "drivers/drivers.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "ui/cell_entry.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/pointer_keys.h"
#include "ui/screen_output.h"

namespace clc {

namespace {

constexpr int kEntryRow = kPromptRow;

}  // namespace

EntryResult ready_entry(bool commands_allowed) {
    clear_panel();
    int cursor = 0;
    int length = 0;
    for (;;) {
        set_output_position(0, kEntryRow);
        std::optional<int> n = edit_line(cursor, length, kEntryLimit, true, commands_allowed);
        if (!n) return {.cancelled = true};
        // edit_line() returns only the length; the key that ended the line is picked up from the
        // keyboard state.
        KeyCode key = g_keyboard.last_key;
        if (*n == 0) return {.key = key};
        StoreResult r = store_entry(*n);
        if (!r.stored) {
            // Back to EDIT mode on the same text, the cursor where the formula broke.
            td_beep();
            cursor = r.error_position;
            length = *n;
            continue;
        }
        request_recalculation(false);
        clear_panel();
        // Comes after the store, which needs the pointer still on the entry's cell. When commands
        // are not allowed, the caller gets the key and decides on the move itself.
        if (commands_allowed) move_pointer(key);
        return {.key = key, .stored = true};
    }
}

}  // namespace clc
