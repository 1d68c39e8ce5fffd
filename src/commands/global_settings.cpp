// /Worksheet Global Format, Label-Prefix, Recalculation and Protection.
#include "commands/command_steps.h"
#include "commands/format_menu.h"
#include "commands/settings_commands.h"
#include "formula/recalculation.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"

namespace clc {
namespace {

constexpr NumberAsk kIterations{"Enter iteration count (1..50): ", "Illegal iteration count", kMinIterations,
                                kMaxIterations};

MenuResult set_order(RecalcOrder order) {
    set_recalc_order(order);
    return MenuResult::Done;
}

// Turning it on starts no recalculation here; it sets the flag that /Print, for one, tests before
// recalculating.
MenuResult set_automatic(bool on) {
    g_program.auto_recalc = on;
    return MenuResult::Done;
}

MenuResult set_protection(bool on) {
    set_global_protection(on);
    return MenuResult::Done;
}

}  // namespace

MenuResult global_format_command() {
    // choose_format takes no help context, and its decimals prompt reads this one, so it must be
    // set before the call.
    g_program.help_context = Help::GlobalFormat;
    MenuAnswer<uint8_t> format = choose_format(FormatMenu::WithoutReset);
    // Without a value the window keeps its format, and the menu's own result is passed up
    // unchanged.
    if (!format.value) return format.result;
    current_window().global_format = *format.value;
    // The new format applies to cells already on the screen, so they have to be drawn again.
    g_program.redraw_all = true;
    return MenuResult::Done;
}

// Labels already in the sheet keep their prefixes.
MenuResult global_label_prefix_command() {
    g_program.help_context = Help::GlobalLabelPrefix;
    // Left is lit first on each call, whatever prefix is in force; the item chosen is not kept for
    // the next time.
    int item = 0;
    MenuAnswer<char> prefix = choose_prefix(item);
    if (!prefix.value) return prefix.result;
    g_entry_settings.default_label_prefix = *prefix.value;
    return MenuResult::Done;
}

MenuResult recalc_natural_command() { return set_order(RecalcOrder::Natural); }
MenuResult recalc_columnwise_command() { return set_order(RecalcOrder::Columnwise); }
MenuResult recalc_rowwise_command() { return set_order(RecalcOrder::Rowwise); }
MenuResult recalc_automatic_command() { return set_automatic(true); }
MenuResult recalc_manual_command() { return set_automatic(false); }

MenuResult recalc_iteration_command() {
    // The count in force is offered; ESC leaves it as it was.
    std::optional<int16_t> count = number_step(Help::GlobalIteration, kIterations, g_recalc.iterations);
    if (!count) return MenuResult::Again;
    // The limit of 50 fits a byte, so the narrowing loses nothing.
    set_iteration_count(static_cast<uint8_t>(*count));
    return MenuResult::Done;
}

MenuResult protection_enable_command() { return set_protection(true); }
MenuResult protection_disable_command() { return set_protection(false); }

}  // namespace clc
