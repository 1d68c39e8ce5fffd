// The graph on the shared screen: a layer of character cells drawn over the
// text screen from the graphics operations, each cell a braille pattern of
// 2 x 4 dots (the device units) or a character of text, in the colour of the
// pen that drew it last. It shows from gd_clear until the text display is
// set up again; the text screen underneath stays as the program wrote it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clc {

inline constexpr int kDotsAcross = 2;   // dots per character cell
inline constexpr int kDotsDown = 4;

struct CanvasCell {
    uint8_t dots = 0;   // braille bits: dots 1-8 as bits 0-7
    uint8_t text = 0;   // a character of text, 0 for none; wins over dots
    uint8_t pen = 0;
};

struct GraphCanvas {
    int columns = 0;
    int rows = 0;
    bool shown = false;
    bool colour = false;   // pens other than 0 keep their colours
    int pen = 0;
    int x = 0, y = 0;      // the pen's place, in dots
    std::vector<CanvasCell> cells;
};

extern GraphCanvas g_canvas;

// The graphics operations on g_canvas; whatever falls outside is dropped.
void canvas_resize(int columns, int rows);
void canvas_clear(bool colour);
void canvas_set_pen(int pen);
void canvas_move_to(int x, int y);
void canvas_line_to(int x, int y);
void canvas_text(int x, int y, int align, int direction, const char* text, int length);
void canvas_fill_box(int x1, int y1, int x2, int y2);
// The text screen is back.
void canvas_hide();

// A cell's character: its text (as its code page 437 glyph), its braille
// pattern, or a blank; and that in UTF-8.
char32_t canvas_code_point(const CanvasCell& cell);
std::string canvas_glyph(const CanvasCell& cell);

// "--- " and the caption, then every row in UTF-8, trailing blanks removed.
std::string format_canvas(const GraphCanvas& canvas, std::string_view caption);

}  // namespace clc
