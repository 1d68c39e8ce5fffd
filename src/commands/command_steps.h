// What the handlers of the command tree share: their prompts on the prompt
// line, the way straight back to READY, and the answer of items whose work
// is not there yet.
#pragma once
#include <cstdint>
#include <optional>

#include "menus/menu_engine.h"
#include "sheet/cell_ref.h"
#include "ui/range_prompt.h"

namespace clc {

// Columns of the prompt line where second and third prompts start.
int half_width();
int third_width();

// The range prompt from a column of the prompt line, with its help context.
// False after ESC, the range unchanged; otherwise the range, corners sorted.
// In Range mode pointing starts anchored at the cell pointer whatever the
// range was.
bool range_step(int column, uint16_t help, const char* prompt, CellRange& range, StartMode start);

// The text prompt from the start of the prompt line, with its help context.
bool text_step(uint16_t help, const char* prompt, char* buffer, int limit, bool show_current);

// A number prompt's texts and limits.
struct NumberAsk {
    const char* prompt;
    const char* failure;
    int16_t minimum;
    int16_t maximum;
};

std::optional<int16_t> number_step(uint16_t help, const NumberAsk& ask, int16_t current);

// A menu whose item leads to more steps: the steps return nothing after ESC,
// and the menu is shown again with that item lit; otherwise their result
// ends it.
template <class Steps>
MenuResult menu_then_steps(const MenuItem* menu, uint16_t help, Steps steps) {
    int chosen = 0;
    for (;;) {
        const MenuPick pick = pick_from_menu(menu, help, chosen);
        if (!pick.value) return pick.result;
        chosen = *pick.value;
        if (std::optional<MenuResult> result = steps(chosen)) return *result;
    }
}

// Opens a menu; whatever ends it, the menu that opened it is shown again.
template <const MenuItem* kMenu, uint16_t kHelp>
MenuResult stay_after() {
    open_menu(kMenu, kHelp);
    return MenuResult::Again;
}


// The command's work is not built yet: a beep, and its menu is shown again.
// After its prompts: the beep once they are answered, the menu again at once
// when one is cancelled.
MenuResult not_available();
MenuResult not_available_after(bool answered);

}  // namespace clc
