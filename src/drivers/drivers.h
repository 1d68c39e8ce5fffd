// The program's side of the four drivers: the bound operation tables, the
// screen size copied from the text-display driver, graphics availability,
// and the td_/kb_/pr_/gd_ calls every other Part uses.
#pragma once
#include <cstdint>

#include "drivers/driver_ops.h"

namespace clc {

enum class Graphics : uint8_t { None = 0, SharedScreen = 1, SeparateDisplay = 2 };

struct DriverState {
    const TextDisplayOps* td = nullptr;   // null until loaded: the driver's base is 0
    const KeyboardOps* kb = nullptr;
    const PrinterOps* pr = nullptr;
    const GraphicsOps* gd = nullptr;
    int columns = 80;                     // screen width
    int rows = 25;                        // screen height
    int cells = 80 * 25;                  // columns * rows
    Graphics graphics = Graphics::None;
    uint8_t graphics_params[19] = {};     // data bytes 0x40..0x52 of GD.DRV
    // In paragraphs of 16 bytes. Start-up sets it; each loaded driver moves it
    // up by its file size rounded up to a paragraph; the cell store starts here.
    uint32_t free_memory_start = 0;
};

extern DriverState g_drivers;

inline void td_init() { g_drivers.td->init(); }
inline void td_put_char(uint8_t ch, uint8_t attr, int cell) { g_drivers.td->put_char(ch, attr, cell); }
inline void td_put_text(const char* text, int count, uint8_t attr, int cell) { g_drivers.td->put_text(text, count, attr, cell); }
inline void td_update() { g_drivers.td->update(); }
inline void td_fill(int count, int cell) { g_drivers.td->fill(' ', 0, count, cell); }
inline void td_set_cursor(int col, int row) { g_drivers.td->set_cursor(col, row); }
inline void td_emphasis_on(int count, int cell) { g_drivers.td->emphasis_on(2, count, cell); }
inline void td_highlight_on(int count, int cell) { g_drivers.td->highlight_on(1, count, cell); }
inline void td_highlight_off(int count, int cell) { g_drivers.td->highlight_off(1, count, cell); }
inline void td_scroll_down(int first_row, int rows, int first_col, int cols) { g_drivers.td->scroll_down(first_row, rows, first_col, cols); }
inline void td_scroll_up(int first_row, int rows, int first_col, int cols) { g_drivers.td->scroll_up(first_row, rows, first_col, cols); }
inline void td_beep() { g_drivers.td->beep(); }

inline uint16_t kb_read_key(int mode) { return g_drivers.kb->read_key(mode); }
inline uint16_t kb_peek_key(int mode) { return g_drivers.kb->peek_key(mode); }
inline bool kb_caps_lock() { return g_drivers.kb->caps_lock(); }
inline bool kb_scroll_lock() { return g_drivers.kb->scroll_lock(); }
inline bool kb_num_lock() { return g_drivers.kb->num_lock(); }

inline void pr_open(int interface, int baud_code) { g_drivers.pr->open(interface, baud_code); }
inline bool pr_put_raw(uint8_t byte) { return g_drivers.pr->put_raw(byte); }
inline bool pr_put_char(uint8_t ch) { return g_drivers.pr->put_char(ch); }
inline void pr_end_job() {
    if (g_drivers.pr->end_job) g_drivers.pr->end_job();
}

inline void gd_clear(bool colour) { g_drivers.gd->clear(colour); }
inline void gd_set_colour(int pen) { g_drivers.gd->set_colour(pen); }
inline void gd_move_to(int x, int y) { g_drivers.gd->move_to(x, y); }
inline void gd_line_to(int x, int y) { g_drivers.gd->line_to(x, y); }
inline void gd_text(int x, int y, int align, int direction, const char* text, int length) { g_drivers.gd->text(x, y, align, direction, text, length); }
inline void gd_fill_box(int x1, int y1, int x2, int y2) { g_drivers.gd->fill_box(x1, y1, x2, y2); }
inline const char* gd_show() { return g_drivers.gd->show ? g_drivers.gd->show() : nullptr; }

// Waiting for a key: poll kb_peek_key and read the lock states in turn (as
// the key source's wait loop does), or call kb_read_key. Both keyboards
// recognise that loop: the terminal sleeps in it instead of spinning, and the
// scripted keyboard types its next key there. A lone kb_peek_key (a
// Ctrl-Break check, flushing) never waits.

// Closes the loaded drivers in the order graphics, printer, keyboard, text display.
void close_drivers();

}  // namespace clc
