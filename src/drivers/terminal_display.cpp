// The text display on the terminal. Operations change g_screen only; the
// terminal is drawn from it at each update, so nothing flickers and a resized
// or messed-up terminal can always be repainted.
#include <curses.h>

#include <algorithm>

#include "drivers/backends.h"
#include "drivers/driver_file.h"
#include "drivers/screen_model.h"
#include "drivers/terminal.h"
#include "platform/code_page_437.h"

namespace clc {
namespace {

enum ColourPair : short { kUnprotectedPair = 1, kWaitPair, kEmphasisPair };

// How each display attribute and the emphasis kind look; the highlight kind
// is reverse video on top of the cell's own look.
struct Looks {
    attr_t highlighted = A_BOLD;
    attr_t unprotected = A_UNDERLINE;
    attr_t wait = A_BOLD | A_BLINK;
    attr_t emphasis = A_BOLD | A_UNDERLINE;
};

struct TerminalDisplay {
    Looks looks;
    bool started = false;   // td_init has set up the screen once
    bool cursor_shown = true;
    bool unicode = false;   // the terminal's character set is UTF-8
};

TerminalDisplay g_display;

// Without a UTF-8 terminal: ASCII as itself, the code page's box drawing and
// shading as the terminal's line graphics, anything else as '?'.
struct LineGraphic {
    uint8_t ch;
    char acs;
};

constexpr LineGraphic kLineGraphics[] = {
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xBF, 'k'}, {0xBB, 'k'},
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xC3, 't'}, {0xCC, 't'},
    {0xB4, 'u'}, {0xB9, 'u'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xC1, 'v'}, {0xCA, 'v'}, {0xB0, 'a'}, {0xB1, 'a'},
    {0xB2, 'a'}, {0xDB, '0'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xFA, '~'}, {0xFE, '~'},
};

chtype narrow_glyph(uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return ch;
    if (ch == 0) return ' ';
    for (const auto& g : kLineGraphics)
        if (g.ch == ch) return NCURSES_ACS(g.acs);
    return '?';
}

attr_t look(uint8_t attr) {
    switch (attr) {
        case 1: return g_display.looks.highlighted;
        case 2: return g_display.looks.unprotected;
        case 9: return g_display.looks.wait;
        default: return A_NORMAL;
    }
}

attr_t shown_attributes(const ScreenCell& c) {
    attr_t a = look(c.attr);
    if (c.highlight) a |= A_REVERSE;
    else if (c.emphasis) a |= g_display.looks.emphasis;
    return a;
}

// Every byte as its code page 437 glyph, where the terminal takes UTF-8.
void draw_cell(int row, int column, const ScreenCell& c) {
    if (!g_display.unicode) {
        mvaddch(row, column, narrow_glyph(c.ch) | shown_attributes(c));
        return;
    }
    const wchar_t glyph[] = {static_cast<wchar_t>(kCodePage437[c.ch]), L'\0'};
    cchar_t drawn;
    setcchar(&drawn, glyph, shown_attributes(c), 0, nullptr);
    mvadd_wch(row, column, &drawn);
}

void choose_looks() {
    if (!has_colors() || start_color() == ERR) return;
    const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
    init_pair(kUnprotectedPair, COLOR_GREEN, background);
    init_pair(kWaitPair, COLOR_RED, background);
    init_pair(kEmphasisPair, COLOR_YELLOW, background);
    g_display.looks.unprotected = COLOR_PAIR(kUnprotectedPair);
    g_display.looks.wait = COLOR_PAIR(kWaitPair) | A_BOLD | A_BLINK;
    g_display.looks.emphasis = COLOR_PAIR(kEmphasisPair) | A_BOLD;
}

// The data words' size, or the terminal's where a word is 0.
bool init_driver(const DriverSetup& setup) {
    if (!terminal_start()) return false;
    int columns = image_word(setup.image, kColumnsWord).value_or(0);
    int rows = image_word(setup.image, kRowsWord).value_or(0);
    if (columns == 0) columns = std::clamp(terminal_columns(), kMinColumns, kMaxColumns);
    if (rows == 0) rows = std::clamp(terminal_rows(), kMinRows, kMaxRows);
    if (setup.image.size() < kRowsWord + 2 || !screen_size_allowed(columns, rows)) {
        terminal_stop();
        return false;
    }
    set_image_word(setup.image, kColumnsWord, static_cast<uint16_t>(columns));
    set_image_word(setup.image, kRowsWord, static_cast<uint16_t>(rows));
    reset_screen(columns, rows);
    g_display = TerminalDisplay{};
    g_display.unicode = terminal_speaks_utf8();
    return true;
}

// Also after a graph has used the screen: what the program wrote stays.
void init() {
    if (!terminal_start()) return;
    if (!g_display.started) {
        g_display.started = true;
        choose_looks();
    }
    erase();
    terminal_render(true);
}

void update() { terminal_render(false); }

void ring() {
    screen_beep();
    if (terminal_active()) beep();
}

void close() { terminal_stop(); }

}  // namespace

void terminal_render(bool repaint_all) {
    if (!terminal_active()) return;
    if (repaint_all) clearok(curscr, TRUE);
    const int rows = std::min(g_screen.rows, LINES);
    const int columns = std::min(g_screen.columns, COLS);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            draw_cell(row, column, g_screen.cells[row * g_screen.columns + column]);
    const bool show = cursor_visible(g_screen) && g_screen.cursor_row < LINES && g_screen.cursor_column < COLS;
    if (show) move(g_screen.cursor_row, g_screen.cursor_column);
    if (show != g_display.cursor_shown) {
        curs_set(show ? 1 : 0);
        g_display.cursor_shown = show;
    }
    refresh();
}

const TextDisplayOps kTerminalDisplay = {
    .init_driver = init_driver,
    .init = init,
    .put_char = screen_put_char,
    .put_text = screen_put_text,
    .update = update,
    .fill = screen_fill,
    .set_cursor = screen_set_cursor,
    .emphasis_on = screen_emphasis_on,
    .highlight_on = screen_highlight_on,
    .highlight_off = screen_highlight_off,
    .scroll_down = screen_scroll_down,
    .scroll_up = screen_scroll_up,
    .beep = ring,
    .close = close,
};

}  // namespace clc
