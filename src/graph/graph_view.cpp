/*
 * Shows the current graph by running the shared drawing code against an output that forwards each
 * operation to the graphics driver. The display is cleared before drawing and shown afterwards,
 * and what follows depends on whether the graph has taken over the worksheet's screen.
 */
#include "graph/graph_view.h"

#include <cstring>

#include "drivers/drivers.h"
#include "frame/program_state.h"
#include "graph/graph_draw.h"
#include "graph/graph_settings.h"
#include "number/number_stack.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

constexpr int kVerticalText = -1;   // all bits set

// Holds no state of its own; colour and pen position are left to the driver.
class DisplayOutput final : public GraphOutput {
public:
    void set_colour(int colour) override { gd_set_colour(colour); }
    void move_to(int x, int y) override { gd_move_to(x, y); }
    void line_to(int x, int y) override { gd_line_to(x, y); }
    void text(int x, int y, TextAlign align, bool vertical, std::string_view t) override {
        // The length goes along because the view need not end in a NUL.
        gd_text(x, y, int(align), vertical ? kVerticalText : 0, t.data(), int(t.size()));
    }
    void fill_box(int x1, int y1, int x2, int y2) override { gd_fill_box(x1, y1, x2, y2); }
};

}  // namespace

void view_graph() {
    if (g_drivers.graphics == Graphics::None) {
        td_beep();
        return;
    }
    show_wait();
    reset_number_stack();
    const GraphRecord& graph = current_graph();
    gd_clear(graph_in_colour(graph));
    DisplayOutput out;
    // Too few data give a beep but no early return, so the display is still shown and the steps
    // below still run.
    if (!draw_graph_to(out, screen_geometry(g_drivers.graphics_params), graph, false)) td_beep();
    if (g_drivers.graphics == Graphics::SeparateDisplay) {
        // A null note means there is nothing to tell the user.
        if (const char* note = gd_show()) show_panel_note(note);
        return;
    }
    td_update();
    // The key only ends the view; its value is dropped and does not reach the worksheet.
    read_key();
    td_init();
    g_program.redraw_all = true;
}

}  // namespace clc
