// /Worksheet and its sub-menus.
#include "commands/block_commands.h"
#include "commands/command_menus.h"
#include "commands/command_steps.h"
#include "commands/settings_commands.h"
#include "commands/worksheet_reset.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "ui/titles_windows.h"

namespace clc {
namespace {

// Titles and Window items change the windows and end the command.
template <void (*change)()>
MenuResult window_change() {
    // The action is a template argument, so each instantiation is an ordinary function without
    // parameters that fits a menu row. The actions return nothing, which is why Done is supplied
    // here for all of them; an action has no way to ask for Again.
    change();
    return MenuResult::Done;
}

// One menu covers three separate settings: the first three items choose the order of
// recalculation, Automatic and Manual choose when it happens, and Iteration sets a count.
// /Worksheet Status shows the order and the mode side by side.
constexpr MenuItem kRecalculationMenu[] = {
    {"Natural", "Recalculate in natural order", recalc_natural_command},
    {"Columnwise", "Recalculate in columnwise order", recalc_columnwise_command},
    {"Rowwise", "Recalculate in rowwise order", recalc_rowwise_command},
    {"Automatic", "Recalculate every time the worksheet is changed", recalc_automatic_command},
    {"Manual", "Recalculate only by command", recalc_manual_command},
    {"Iteration", "Set iteration count", recalc_iteration_command},
    kMenuEnd,
};

// This is the switch for the whole sheet. /Range Protect and Unprotect change a bit in each cell's
// format byte instead, and by the text of their menu that bit matters only while protection is
// enabled here.
constexpr MenuItem kProtectionMenu[] = {
    {"Enable", "Turn protection on", protection_enable_command},
    {"Disable", "Turn protection off", protection_disable_command},
    kMenuEnd,
};

// These two openers stand between the tables because kGlobalMenu names them, and a function must
// be declared before a table can refer to it. Each passes on whatever open_menu returns, so a
// result from a deeper menu travels up unchanged.
MenuResult recalculation_menu() { return open_menu(kRecalculationMenu, Help::GlobalRecalculation); }
MenuResult protection_menu() { return open_menu(kProtectionMenu, Help::GlobalProtection); }

// Rows with a _command handler act directly, while Recalculation, Protection and Default lead to
// another menu.
constexpr MenuItem kGlobalMenu[] = {
    {"Format", "Set global format", global_format_command},
    {"Label-Prefix", "Set global label alignment prefix (Left, Right, Center)", global_label_prefix_command},
    {"Column-Width", "Set global column width", global_column_width_command},
    {"Recalculation", "Natural, Columnwise, Rowwise, Automatic, Manual, Iteration", recalculation_menu},
    {"Protection", "Turn protection on or off", protection_menu},
    {"Default", "Define default disk and printer settings", default_menu},
    kMenuEnd,
};

constexpr MenuItem kInsertMenu[] = {
    {"Column", "Insert one or more blank columns to the left of the cell pointer", insert_columns_command},
    {"Row", "Insert one or more blank rows above the cell pointer", insert_rows_command},
    kMenuEnd,
};

constexpr MenuItem kDeleteMenu[] = {
    {"Column", "Delete one or more columns", delete_columns_command},
    {"Row", "Delete one or more rows", delete_rows_command},
    kMenuEnd,
};

// Set gives the current column a width of its own and Reset drops it, after which the column
// follows the global width from the Global menu.
constexpr MenuItem kColumnWidthMenu[] = {
    {"Set", "Set width of current column", column_width_set_command},
    {"Reset", "Use global column width", column_width_reset_command},
    kMenuEnd,
};

// There is no return statement, so this relies on resume_main_loop not coming back. No leaves the
// whole menu chain at once instead of handing a MenuResult up through it.
MenuResult erase_no() { resume_main_loop(); }

MenuResult erase_yes() {
    // Nothing asks again after this item: the erase menu itself is the confirmation.
    reset_worksheet();
    return MenuResult::Done;
}

constexpr MenuItem kEraseMenu[] = {
    {"No", "Do not erase the worksheet; return to READY mode", erase_no},
    {"Yes", "Erase the entire worksheet", erase_yes},
    kMenuEnd,
};

// The titles functions are bound at compile time through window_change, so a new item needs only a
// void function without parameters and a row here.
constexpr MenuItem kTitlesMenu[] = {
    {"Both", "Set both horizontal and vertical titles", window_change<titles_both>},
    {"Horizontal", "Freeze all rows above the cell pointer", window_change<titles_horizontal>},
    {"Vertical", "Freeze all columns to the left of the cell pointer", window_change<titles_vertical>},
    {"Clear", "Eliminate horizontal and vertical titles", window_change<titles_clear>},
    kMenuEnd,
};

constexpr MenuItem kWindowMenu[] = {
    {"Horizontal", "Split the screen horizontally at the current row", window_change<window_horizontal>},
    {"Vertical", "Split the screen vertically at the current column", window_change<window_vertical>},
    {"Sync", "Synchronize scrolling", window_change<window_sync>},
    {"Unsync", "Unsynchronize scrolling", window_change<window_unsync>},
    {"Clear", "Eliminate split-screen display", window_change<window_clear>},
    kMenuEnd,
};

// The openers come after the tables they open and before kWorksheetMenu, which names them all. A
// new sub-menu has to keep that order: table, opener, then the row in the parent.
MenuResult global_menu() { return open_menu(kGlobalMenu, Help::WorksheetGlobal); }
MenuResult insert_menu() { return open_menu(kInsertMenu, Help::WorksheetInsert); }
MenuResult delete_menu() { return open_menu(kDeleteMenu, Help::WorksheetDelete); }
MenuResult column_width_menu() { return open_menu(kColumnWidthMenu, Help::WorksheetColumnWidth); }
MenuResult erase_menu() { return open_menu(kEraseMenu, Help::WorksheetErase); }
MenuResult titles_menu() { return open_menu(kTitlesMenu, Help::WorksheetTitles); }
MenuResult window_menu() { return open_menu(kWindowMenu, Help::WorksheetWindow); }

constexpr MenuItem kWorksheetMenu[] = {
    {"Global", "Set worksheet settings", global_menu},
    {"Insert", "Insert blank column(s) or row(s)", insert_menu},
    {"Delete", "Delete entire column(s) or row(s)", delete_menu},
    {"Column-Width", "Set display width of the current column", column_width_menu},
    {"Erase", "Erase the entire worksheet", erase_menu},
    {"Titles", "Set horizontal or vertical titles", titles_menu},
    {"Window", "Set split-screen and synchronized scrolling", window_menu},
    {"Status", "Display worksheet settings", status_command},
    kMenuEnd,
};

}  // namespace

MenuResult worksheet_menu() { return open_menu(kWorksheetMenu, Help::Worksheet); }

}  // namespace clc
