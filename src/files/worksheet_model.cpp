#include "files/worksheet_model.h"

#include "files/configuration.h"
#include "formula/recalculation.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/worksheet_settings.h"
#include "ui/cell_entry.h"

namespace clc {

void reset_worksheet_model() {
    reset_worksheet_memory();
    reset_formula_list();
    reset_recalculation();
    set_global_protection(false);
    reset_entry_settings();
    const DefaultSettings& d = g_default_settings;
    reset_worksheet_settings({d.left_margin, d.right_margin, d.page_length, d.top_margin, d.bottom_margin}, d.setup);
}

}  // namespace clc
