// Drawing a line dot by dot in a width x height picture: cut first to the
// part that lies in the picture, so that it takes no longer than the picture
// is wide or high, whatever its ends, and keeps its slope.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace clc {

// False when no part of the line from (x0, y0) to (x1, y1) is in 0..width-1 x
// 0..height-1; else the ends are moved onto the part that is (Liang-Barsky).
inline bool clip_line(int& x0, int& y0, int& x1, int& y1, int width, int height) {
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    double enter = 0, leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(x0), width - 1.0 - x0, double(y0), height - 1.0 - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) enter = std::max(enter, t);
        else leave = std::min(leave, t);
    }
    if (enter > leave) return false;
    const double sx = x0, sy = y0;
    x0 = int(std::lround(sx + enter * dx)), y0 = int(std::lround(sy + enter * dy));
    x1 = int(std::lround(sx + leave * dx)), y1 = int(std::lround(sy + leave * dy));
    return true;
}

// Calls plot(x, y) for each dot of the part of the line inside the picture,
// from (x0, y0) on (Bresenham).
template <class Plot>
void draw_clipped_line(int x0, int y0, int x1, int y1, int width, int height, Plot&& plot) {
    if (!clip_line(x0, y0, x1, y1, width, height)) return;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

}  // namespace clc
