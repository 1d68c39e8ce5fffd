// Graphs on the terminal's own screen: the canvas drawn over the text
// screen, in braille where the terminal takes UTF-8 (else a shaded cell for
// every cell with dots), the pens in colour where it has colours. The text
// display shows the canvas instead of the worksheet while it is shown.
#include <curses.h>

#include <algorithm>

#include "drivers/backends.h"
#include "drivers/driver_file.h"
#include "drivers/graph_canvas.h"
#include "drivers/screen_model.h"
#include "drivers/terminal.h"

namespace clc {
namespace {

// The pens of ranges A to F; pen 0 (frame and text) is the terminal's own.
constexpr short kPenColours[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_YELLOW, COLOR_MAGENTA, COLOR_CYAN};
constexpr short kFirstPenPair = 8;   // above the text display's pairs
constexpr int kPens = int(std::size(kPenColours));

bool g_pens_ready = false;

void prepare_pens() {
    if (g_pens_ready || !has_colors()) return;
    g_pens_ready = true;
    const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
    for (int pen = 0; pen < kPens; ++pen) init_pair(short(kFirstPenPair + pen), kPenColours[pen], background);
}

attr_t pen_look(int pen) {
    if (!g_pens_ready || !g_canvas.colour || pen < 1 || pen > kPens) return A_NORMAL;
    return COLOR_PAIR(kFirstPenPair + pen - 1);
}

void draw_canvas_cell(int row, int column, const CanvasCell& c) {
    const attr_t look = pen_look(c.pen);
    if (!terminal_speaks_utf8()) {
        chtype ch = ' ';
        if (c.text >= 0x20 && c.text < 0x7F) ch = c.text;
        else if (c.text != 0) ch = '?';
        else if (c.dots != 0) ch = ACS_CKBOARD;
        mvaddch(row, column, ch | look);
        return;
    }
    const wchar_t text[] = {wchar_t(canvas_code_point(c)), L'\0'};
    cchar_t drawn;
    setcchar(&drawn, text, look, 0, nullptr);
    mvadd_wch(row, column, &drawn);
}

// The canvas covers the text screen; its size words 0 mean the terminal's
// size, as the text display's do.
bool init_driver(const DriverSetup& setup) {
    if (!terminal_start()) return false;
    int width = image_word(setup.image, kGraphWidthWord).value_or(0);
    int height = image_word(setup.image, kGraphHeightWord).value_or(0);
    if (width == 0) width = std::clamp(terminal_columns(), kMinColumns, kMaxColumns) * kDotsAcross;
    if (height == 0) height = std::clamp(terminal_rows(), kMinRows, kMaxRows) * kDotsDown;
    if (setup.image.size() <= kSharedScreenByte) return false;
    set_image_word(setup.image, kGraphWidthWord, uint16_t(width));
    set_image_word(setup.image, kGraphHeightWord, uint16_t(height));
    canvas_resize(width / kDotsAcross, height / kDotsDown);
    return true;
}

// It may have started the shared terminal session (a failed load of a later
// driver closes it first), so it ends it too; stopping twice is harmless.
void close() {
    canvas_hide();
    terminal_stop();
}

}  // namespace

void terminal_draw_canvas() {
    prepare_pens();
    erase();
    const int rows = std::min(g_canvas.rows, LINES), columns = std::min(g_canvas.columns, COLS);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            draw_canvas_cell(row, column, g_canvas.cells[size_t(row) * size_t(g_canvas.columns) + size_t(column)]);
    curs_set(0);
}

const GraphicsOps kTerminalGraphics = {
    .init_driver = init_driver,
    .clear = canvas_clear,
    .set_colour = canvas_set_pen,
    .move_to = canvas_move_to,
    .line_to = canvas_line_to,
    .text = canvas_text,
    .fill_box = canvas_fill_box,
    .close = close,
};

}  // namespace clc
