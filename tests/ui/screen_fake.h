// The harness's virtual screen behind a text-display table that also counts
// the driver calls, and a keyboard whose lock keys the tests set.
#pragma once
#include <cstdint>
#include <string>

#include "drivers/drivers.h"
#include "drivers/screen_model.h"

namespace clc::test {

// Holds only the counters and lock states. The screen contents stay in g_screen, and the accessors
// read them from there, taking column before row except in text(), which takes the row first.
struct FakeScreen {
    int calls = 0;           // every display operation but update
    long cells_written = 0;  // cells changed by put, fill and highlight
    bool caps = false, num = false, scroll = false;

    static const ScreenCell& cell_at(int c, int r) { return g_screen.cells[r * g_screen.columns + c]; }
    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < g_screen.columns; ++c) s += static_cast<char>(cell_at(c, r).ch);
        return s;
    }
    // The row is padded to the full screen width, so a field that runs past the right edge comes
    // back shorter than n; a start beyond the width makes substr throw.
    std::string text(int r, int c, int n) const { return row(r).substr(c, n); }
    char at(int c, int r) const { return static_cast<char>(cell_at(c, r).ch); }
    uint8_t attr(int c, int r) const { return cell_at(c, r).attr; }
    bool lit(int c, int r) const { return cell_at(c, r).highlight; }
    // Highlighted cells of a row as '#', others '.'.
    std::string lit_row(int r) const {
        std::string s;
        for (int c = 0; c < g_screen.columns; ++c) s += lit(c, r) ? '#' : '.';
        return s;
    }
    int cursor_column() const { return g_screen.cursor_column; }
    int cursor_row() const { return g_screen.cursor_row; }
    int beeps() const { return g_screen.beeps; }
};

// An inline variable is one object shared by all the files that include this header, so the driver
// functions and the tests see the same counters.
inline FakeScreen g_fake;

namespace fake_ops {
inline bool no_setup(const DriverSetup&) { return true; }
// Adds the size of the request, whether or not the cells really change: a put_text of 5 characters
// is one call and 5 cells, while moving the cursor or scrolling is one call and 0 cells.
inline void count(long cells) {
    ++g_fake.calls;
    g_fake.cells_written += cells;
}
// Each drawing entry counts first and then passes its arguments unchanged to the screen model, so
// the picture in g_screen matches what was counted.
inline const TextDisplayOps kText = {
    .init_driver = no_setup,
    .init = [] {},
    .put_char = [](uint8_t ch, uint8_t attr, int cell) { count(1); screen_put_char(ch, attr, cell); },
    .put_text = [](const char* t, int n, uint8_t attr, int cell) { count(n); screen_put_text(t, n, attr, cell); },
    .update = [] {},
    .fill = [](uint8_t ch, uint8_t attr, int n, int cell) { count(n); screen_fill(ch, attr, n, cell); },
    .set_cursor = [](int c, int r) { count(0); screen_set_cursor(c, r); },
    .emphasis_on = [](int k, int n, int cell) { count(n); screen_emphasis_on(k, n, cell); },
    .highlight_on = [](int k, int n, int cell) { count(n); screen_highlight_on(k, n, cell); },
    .highlight_off = [](int k, int n, int cell) { count(n); screen_highlight_off(k, n, cell); },
    .scroll_down = [](int r, int n, int c, int m) { count(0); screen_scroll_down(r, n, c, m); },
    .scroll_up = [](int r, int n, int c, int m) { count(0); screen_scroll_up(r, n, c, m); },
    .beep = [] { screen_beep(); },
    .close = [] {},
};
// No key is ever waiting, yet a blocking read returns 0x1B, the Esc code, at once, so code that
// does ask for a key does not hang the test.
inline const KeyboardOps kKeys = {
    .init_driver = no_setup,
    .read_key = [](int) -> uint16_t { return 0x1B; },
    .peek_key = [](int) -> uint16_t { return kNoKeyWaiting; },
    .caps_lock = [] { return g_fake.caps; },
    .scroll_lock = [] { return g_fake.scroll; },
    .num_lock = [] { return g_fake.num; },
    .close = [] {},
};
}  // namespace fake_ops

inline void install_fake_screen(int columns = 80, int rows = 25) {
    // Clears counters and lock states left by an earlier test, so a test sets caps, num or scroll
    // after this call.
    g_fake = {};
    reset_screen(columns, rows);
    g_drivers.td = &fake_ops::kText;
    g_drivers.kb = &fake_ops::kKeys;
    g_drivers.columns = columns;
    g_drivers.rows = rows;
    // Must agree with columns and rows, since cells are addressed by one index, row * columns +
    // column; 80 by 25 gives 2000.
    g_drivers.cells = columns * rows;
}

}  // namespace clc::test
