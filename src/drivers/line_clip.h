// Cutting a line to the part that lies in a width x height picture, so that
// drawing it dot by dot takes no longer than the picture is wide or high,
// whatever its ends, and keeps its slope.
#pragma once
#include <algorithm>
#include <cmath>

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

}  // namespace clc
