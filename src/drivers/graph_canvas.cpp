/*
 * Draws lines, boxes and text into the shared g_canvas and turns its cells into UTF-8. Coordinates
 * arrive in dots and are divided down to cells; lines and boxes set braille bits through set_dot,
 * while text fills whole cells. canvas_resize must give the canvas its size before drawing can
 * leave a mark, and canvas_clear makes it show.
 */
#include "drivers/graph_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "drivers/line_clip.h"
#include "platform/code_page_437.h"

namespace clc {

GraphCanvas g_canvas;

namespace {

constexpr char32_t kBrailleBlank = 0x2800;

// The braille bit of each dot of a cell, by row and column.
constexpr uint8_t kDotBits[kDotsDown][kDotsAcross] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

CanvasCell* cell_at(int column, int row) {
    if (column < 0 || row < 0 || column >= g_canvas.columns || row >= g_canvas.rows) return nullptr;
    return &g_canvas.cells[size_t(row) * size_t(g_canvas.columns) + size_t(column)];
}

// Negatives are refused before dividing, since -1 / 2 is 0 and would land in the first column. Dot
// (5, 6) falls in column 2, row 1, bit 0x20. A cell has one pen, so a new dot recolours the whole
// cell.
void set_dot(int x, int y) {
    if (x < 0 || y < 0) return;
    CanvasCell* c = cell_at(x / kDotsAcross, y / kDotsDown);
    if (c == nullptr) return;
    c->dots |= kDotBits[y % kDotsDown][x % kDotsAcross];
    c->pen = uint8_t(g_canvas.pen);
}

}  // namespace

void canvas_resize(int columns, int rows) {
    g_canvas = GraphCanvas{};
    g_canvas.columns = std::max(columns, 0);
    g_canvas.rows = std::max(rows, 0);
    g_canvas.cells.assign(size_t(g_canvas.columns) * size_t(g_canvas.rows), CanvasCell{});
}

void canvas_clear(bool colour) {
    std::fill(g_canvas.cells.begin(), g_canvas.cells.end(), CanvasCell{});
    g_canvas.colour = colour;
    g_canvas.pen = 0;
    g_canvas.x = g_canvas.y = 0;
    g_canvas.shown = true;
}

void canvas_set_pen(int pen) { g_canvas.pen = g_canvas.colour ? std::clamp(pen, 0, 255) : 0; }

void canvas_move_to(int x, int y) {
    g_canvas.x = x;
    g_canvas.y = y;
}

// Bresenham's line over the part of it that lies on the canvas, both ends drawn.
void canvas_line_to(int x, int y) {
    int x0 = g_canvas.x, y0 = g_canvas.y, x1 = x, y1 = y;
    // The pen moves to the unclipped end, so the next line starts from the true point even off the
    // canvas.
    g_canvas.x = x;
    g_canvas.y = y;
    draw_clipped_line(x0, y0, x1, y1, g_canvas.columns * kDotsAcross, g_canvas.rows * kDotsDown, set_dot);
}

void canvas_text(int x, int y, int align, int direction, const char* text, int length) {
    if (x < 0 || y < 0 || length <= 0) return;
    const bool vertical = direction != 0;
    const int column = x / kDotsAcross, row = y / kDotsDown;
    // Offsets along the text (rightward, or upward when vertical) and across it.
    int first = -length / 2, across = 0;
    // The default centres the text on the point: length 5 covers offsets -2 to 2. Cases 1 and 3
    // start just after it or end just before it; 2 and 4 keep the centring but shift one cell
    // across.
    switch (align) {
        case 1: first = 1; break;
        case 2: across = 1; break;
        case 3: first = -length; break;
        case 4: across = -1; break;
        default: break;
    }
    for (int i = 0; i < length; ++i) {
        const int along = first + i;
        CanvasCell* c = vertical ? cell_at(column + across, row - along) : cell_at(column + along, row + across);
        if (c == nullptr) continue;
        // A stored 0 would mean no text, so a NUL becomes a space and still hides the dots.
        c->text = uint8_t(text[i]) == 0 ? ' ' : uint8_t(text[i]);
        c->pen = uint8_t(g_canvas.pen);
    }
}

// Corners may come in either order and both are drawn. Clamping first bounds the loops by the
// canvas; a box wholly outside leaves an empty range.
void canvas_fill_box(int x1, int y1, int x2, int y2) {
    const int limit_x = g_canvas.columns * kDotsAcross, limit_y = g_canvas.rows * kDotsDown;
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), limit_x - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), limit_y - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) set_dot(x, y);
}

void canvas_hide() { g_canvas.shown = false; }

char32_t canvas_code_point(const CanvasCell& cell) {
    if (cell.text != 0) return kCodePage437[cell.text];
    return cell.dots != 0 ? kBrailleBlank + cell.dots : U' ';
}

std::string canvas_glyph(const CanvasCell& cell) {
    std::string out;
    append_utf8(out, canvas_code_point(cell));
    return out;
}

std::string format_canvas(const GraphCanvas& canvas, std::string_view caption) {
    std::string out = "--- " + std::string(caption) + "\n";
    for (int row = 0; row < canvas.rows; ++row) {
        std::string line;
        for (int column = 0; column < canvas.columns; ++column)
            line += canvas_glyph(canvas.cells[size_t(row) * size_t(canvas.columns) + size_t(column)]);
        // On an all-blank row the search returns npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

}  // namespace clc
