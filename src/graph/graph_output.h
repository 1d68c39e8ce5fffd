// Where a graph is drawn: the graphics display or a picture file. The
// drawing code knows only these operations and the geometry of the
// destination. Device coordinates: x to the right, y downward from the top.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace clc {

// Text alignment codes, as the graphics driver and the picture file take them.
enum class TextAlign : uint8_t { Centre = 0, Right = 1, Below = 2, Left = 3, Above = 4 };

class GraphOutput {
public:
    virtual ~GraphOutput() = default;
    virtual void set_colour(int colour) = 0;   // 0 frame and text, 1..6 ranges A..F
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;
    virtual void text(int x, int y, TextAlign align, bool vertical, std::string_view text) = 0;
    virtual void fill_box(int x1, int y1, int x2, int y2) = 0;
    // Only a picture file keeps fonts and character sizes.
    virtual void text_font(int /*font*/) {}
    virtual void char_size(int /*width*/, int /*height*/) {}
};

struct GraphGeometry {
    int width = 0;          // W: the frame is 0..W x 0..H
    int height = 0;         // H
    int line_height = 0;    // h: the vertical text unit
    int char_width = 0;     // w: the horizontal text unit
    int unit = 0;           // u
    int aspect = 256;       // 256 x width of a device unit / its height
    int x0 = 0, y0 = 0;     // the plot rectangle
    int x1 = 0, y1 = 0;
    int intervals = 10;     // N: scale intervals wanted
    int segments = 32;      // of the pie's ellipse
    int symbol = 0;         // s: half the size of a symbol
};

// The geometry of the graphics display from the driver's parameter bytes
// (0x40..0x52 of GD.DRV): words W, H, h at 0, 2, 4; w, u at 8, 10; a at 16.
GraphGeometry screen_geometry(std::span<const uint8_t, 19> params);

// The fixed geometry of a picture file.
GraphGeometry picture_geometry();

}  // namespace clc
