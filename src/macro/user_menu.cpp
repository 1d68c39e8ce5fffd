/*
 * Turns a row of worksheet cells and the row below it into a menu table that the menu engine can
 * run. build_user_menu walks right from the first cell, add_cell_text copies each cell's text into
 * one shared area, and the items point into that area. Table and texts sit in a single static
 * object, so a new build overwrites the menu returned before.
 */
#include "macro/user_menu.h"

#include <array>
#include <string_view>

#include "drivers/drivers.h"
#include "frame/error.h"
#include "number/format.h"
#include "number/format_code.h"
#include "platform/code_page_437.h"
#include "sheet/cell_store.h"
#include "ui/display_values.h"
#include "ui/display_window.h"

namespace clc {
namespace {

constexpr size_t kMenuTextBytes = 2039;   // names and help lines, each with its NUL

struct UserMenu {
    // One slot more than the items, so that a full menu still has room for its end mark.
    std::array<MenuItem, kMaxUserMenuItems + 1> items{};
    std::array<char, kMenuTextBytes> text{};
    size_t used = 0;
};

UserMenu g_user_menu;

// Appends the cell's text as the menu shows it: a label without its prefix,
// a value in the cell's format with no field. Nullptr when the area is full.
char* add_cell_text(CellRef at) {
    std::array<char, kRenderedMax + 1> rendered{};
    std::string_view text;
    const Cell cell = get_cell(at);
    if (cell.type == CellType::Label) {
        text = label_text(cell.block).substr(1);
    } else if (cell.type != CellType::Blank) {
        const int n = format_real(cell_value(cell), display_format(current_window(), cell.format), 0, rendered);
        text = {rendered.data(), static_cast<size_t>(n)};
    }
    UserMenu& m = g_user_menu;
    // The 1 counts the NUL: with 2030 bytes used, a text of 8 characters still fits and one of 9
    // does not.
    if (m.used + text.size() + 1 > m.text.size()) return nullptr;
    char* start = m.text.data() + m.used;
    text.copy(start, text.size());
    start[text.size()] = '\0';
    m.used += text.size() + 1;
    return start;
}

}  // namespace

const MenuItem* build_user_menu(CellRef first) {
    UserMenu& m = g_user_menu;
    m.used = 0;
    int count = 0;
    int width = 0;
    for (int col = first.col; col < kColumns && is_nonblank({static_cast<uint16_t>(col), first.row}); ++col) {
        if (count == kMaxUserMenuItems) report_error(Err::IllegalMenu);
        const auto column = static_cast<uint16_t>(col);
        char* name = add_cell_text({column, first.row});
        const char* help = name ? add_cell_text({column, static_cast<uint16_t>(first.row + 1)}) : nullptr;
        if (!help) report_error(Err::IllegalMenu);
        *name = upper_case(*name);
        width += static_cast<int>(std::string_view(name).size()) + kMenuItemGap;
        m.items[static_cast<size_t>(count++)] = {name, help, item_chosen};
    }
    // The gap after the last name counts too: names of 5 and 3 characters take 5 + 2 + 3 + 2 = 12
    // columns.
    if (count == 0 || width >= g_drivers.columns) report_error(Err::IllegalMenu);
    m.items[static_cast<size_t>(count)] = kMenuEnd;
    return m.items.data();
}

}  // namespace clc
