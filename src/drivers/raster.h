// A picture in pixels for the graphs that become image files: lines,
// filled boxes and text in a 5 x 7 dot font, on white; and its PNG form.
// Coordinates are pixels, y downward; whatever falls outside is dropped.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace clc {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr int kGlyphWidth = 5;   // font dots; a character takes 6 x 8 at scale 1
inline constexpr int kGlyphHeight = 7;
inline constexpr int kCharAdvance = kGlyphWidth + 1;

// The colour of pen 0 (frame and text, black) and of pens 1 to 6 (ranges A
// to F); in black and white every pen is black.
Rgb pen_colour(int pen, bool colour);

class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgb>& pixels() const { return pixels_; }
    Rgb at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    void line(int x0, int y0, int x1, int y1, Rgb colour);
    void box(int x1, int y1, int x2, int y2, Rgb colour);
    // Characters `scale` font dots big, the first's top left corner at
    // (x, y); vertical text reads upward from there.
    void text(int x, int y, std::string_view text, int scale, bool vertical, Rgb colour);

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
    void dot(int x, int y, Rgb colour);
};

// Where a text of `length` characters starts so that it stands as the
// alignment code says (0 centred on the point, 1 right of it, 2 below, 3
// ending left of it, 4 above): the top left of its first character.
struct TextOrigin {
    int x, y;
};
TextOrigin text_origin(int x, int y, int align, bool vertical, int length, int scale);

// The raster as a PNG file's bytes (8-bit RGB); empty if encoding failed.
std::vector<uint8_t> encode_png(const Raster& raster);

}  // namespace clc
