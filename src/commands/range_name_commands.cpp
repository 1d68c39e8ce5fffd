// /Range Name: Create (a new name, or a new range for an existing one),
// Delete, Labels and Reset over the range-name list.
#include "commands/range_name_commands.h"

#include <cstring>

#include "commands/command_steps.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "sheet/name_list.h"
#include "sheet/range_rename.h"
#include "ui/name_chooser.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

// The name prompt with its help context; the name, cut to 15 characters,
// in `name`. An empty typed name is asked for again.
bool ask_name(uint16_t help, const char* prompt, char (&name)[kNameFieldBytes]) {
    do {
        g_program.help_context = help;
        if (!name_prompt(g_range_names, prompt)) return false;
        std::strncpy(name, g_entry_line, kMaxNameLength);
        name[kMaxNameLength] = '\0';
    } while (name[0] == '\0');
    return true;
}

// Names show in formulas on screen, so the worksheet is drawn again.
void names_changed() { g_program.redraw_all = true; }

MenuResult name_create() {
    char name[kNameFieldBytes];
    for (;;) {
        if (!ask_name(Help::RangeNameToCreate, "Enter name: ", name)) return MenuResult::Again;
        NameLookup lookup = find_name(g_range_names, name, TextContext::Prompt);
        if (!lookup.found) {
            CellRange range;
            if (!range_step(half_width(), Help::NamedRange, "Enter range: ", range, StartMode::Range)) continue;
            set_name_range(add_name(g_range_names, name), range);
        } else {
            CellRange range = name_range(lookup.entry);
            if (!range_step(half_width(), Help::NamedRange, "Enter range: ", range, StartMode::PreviousRange))
                continue;
            // The walker asks for the recalculation of the formulas it rewrites.
            redefine_range_name(lookup.entry, range);
        }
        names_changed();
        return MenuResult::Done;
    }
}

MenuResult name_delete() {
    char name[kNameFieldBytes];
    if (!ask_name(Help::RangeNameToDelete, "Enter name to delete: ", name)) return MenuResult::Again;
    NameLookup lookup = find_name(g_range_names, name, TextContext::Prompt);
    if (!lookup.found) report_error(Err::RangeNameMissing);
    delete_name_entry(g_range_names, lookup.entry);
    names_changed();
    return MenuResult::Done;
}

// The cell a label names, one step from it; off the sheet the name is
// created undefined.
struct Step {
    int columns;
    int rows;
};

CellRange neighbour(CellRef cell, Step step) {
    const int col = cell.col + step.columns;
    const int row = cell.row + step.rows;
    if (col < 0 || col >= kColumns || row < 0 || row >= kRows) return {};
    return {uint16_t(col), uint16_t(row), uint16_t(col), uint16_t(row)};
}

// Each label of the range names its neighbour; an existing name of the same
// text gives way. Labels whose text is only the prefix are passed over.
void name_from_labels(const CellRange& range, Step step) {
    for_each_cell(range, CellOrder::Columnwise, [step](CellRef cell, const Cell& c) {
        if (c.type != CellType::Label) return;
        std::string_view text = label_text(c.block).substr(1);
        char name[kNameFieldBytes] = {};
        text.copy(name, kMaxNameLength);
        if (name[0] == '\0') return;
        NameLookup lookup = find_name(g_range_names, name, TextContext::Prompt);
        if (lookup.found) delete_name_entry(g_range_names, lookup.entry);
        set_name_range(add_name(g_range_names, name), neighbour(cell, step));
    });
    names_changed();
}

template <int kAcross, int kDown>
MenuResult label_direction() {
    CellRange range;
    if (!range_step(0, Help::RangeLabelRange, "Enter label range: ", range, StartMode::Range)) return MenuResult::Again;
    name_from_labels(range, {kAcross, kDown});
    return MenuResult::Done;
}

constexpr MenuItem kLabelsMenu[] = {
    {"Right", "Each label in range names cell to its right", label_direction<1, 0>},
    {"Down", "Each label in range names cell below it", label_direction<0, 1>},
    {"Left", "Each label in range names cell to its left", label_direction<-1, 0>},
    {"Up", "Each label in range names cell above it", label_direction<0, -1>},
    kMenuEnd,
};

MenuResult name_labels() { return open_menu(kLabelsMenu, Help::Labels); }

MenuResult name_reset() {
    reset_names(g_range_names);
    names_changed();
    return MenuResult::Done;
}

constexpr MenuItem kNameMenu[] = {
    {"Create", "Create or modify a range name", name_create},
    {"Delete", "Delete a range name", name_delete},
    {"Labels", "Create names from a range of labels", name_labels},
    {"Reset", "Delete all range names", name_reset},
    kMenuEnd,
};

}  // namespace

MenuResult range_name_menu() { return open_menu(kNameMenu, Help::RangeName); }

}  // namespace clc
