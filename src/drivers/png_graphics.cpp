// Graphs on a separate display: each graph is drawn in pixels and, once
// complete, written as GRAPH.PNG in the start folder, replacing the last one
// only when the new file is whole.
#include <algorithm>
#include <memory>
#include <string>

#include "drivers/backends.h"
#include "drivers/driver_file.h"
#include "drivers/raster.h"
#include "platform/host_files.h"

namespace clc {
namespace {

constexpr const char* kGraphFile = "GRAPH.PNG";
constexpr int kMaxSide = 8192;   // pixels, either way

// raster is null until clear starts a graph and again after close; while it is null, drawing has
// no effect and show has nothing to write.
struct PngDisplay {
    std::string start_dir;
    int width = 0, height = 0;
    int text_scale = 1;
    std::unique_ptr<Raster> raster;
    bool colour = false;
    Rgb pen{};
    int x = 0, y = 0;
};

PngDisplay g_png;

bool init_driver(const DriverSetup& setup) {
    // A word the image does not hold becomes 0, which the range check below refuses for width and
    // height.
    const int width = image_word(setup.image, kGraphWidthWord).value_or(0);
    const int height = image_word(setup.image, kGraphHeightWord).value_or(0);
    const int char_width = image_word(setup.image, kCharWidthWord).value_or(0);
    if (setup.image.size() <= kSharedScreenByte || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    g_png = PngDisplay{};
    g_png.start_dir = setup.start_dir;
    g_png.width = width;
    g_png.height = height;
    // Whole font dots per character: a width of 14 over an advance of 6 gives scale 2. Widths
    // below 6, or none at all, give 1.
    g_png.text_scale = std::max(char_width / kCharAdvance, 1);
    return true;
}

// Starts a new picture and drops the old one. The pen is set after colour, since pen_colour
// depends on it; the drawing position is kept.
void clear(bool colour) {
    g_png.raster = std::make_unique<Raster>(g_png.width, g_png.height);
    g_png.colour = colour;
    g_png.pen = pen_colour(0, colour);
}

void set_colour(int pen) { g_png.pen = pen_colour(pen, g_png.colour); }

void move_to(int x, int y) {
    g_png.x = x;
    g_png.y = y;
}

void line_to(int x, int y) {
    if (g_png.raster) g_png.raster->line(g_png.x, g_png.y, x, y, g_png.pen);
    // The position moves even when nothing is drawn, so the next line starts from the right point.
    move_to(x, y);
}

void text(int x, int y, int align, int direction, const char* t, int length) {
    // The length is checked before it is cast to size_t, where a negative one would become huge.
    if (!g_png.raster || length <= 0) return;
    const bool vertical = direction != 0;
    const TextOrigin at = text_origin(x, y, align, vertical, length, g_png.text_scale);
    g_png.raster->text(at.x, at.y, std::string_view(t, size_t(length)), g_png.text_scale, vertical, g_png.pen);
}

void fill_box(int x1, int y1, int x2, int y2) {
    if (g_png.raster) g_png.raster->box(x1, y1, x2, y2, g_png.pen);
}

void close() { g_png.raster.reset(); }

// Returns the message to show, or null when there is no graph. The raster is kept, so the same
// graph can be written again until clear or close.
const char* show() {
    if (!g_png.raster) return nullptr;
    const std::vector<uint8_t> png = encode_png(*g_png.raster);
    if (png.empty() || host_replace_file(g_png.start_dir, kGraphFile, png) != HostStatus::Ok)
        return "Cannot write GRAPH.PNG";
    return "Graph written to GRAPH.PNG";
}

}  // namespace

const GraphicsOps kPngGraphics = {
    .init_driver = init_driver,
    .clear = clear,
    .set_colour = set_colour,
    .move_to = move_to,
    .line_to = line_to,
    .text = text,
    .fill_box = fill_box,
    .close = close,
    .show = show,
};

}  // namespace clc
