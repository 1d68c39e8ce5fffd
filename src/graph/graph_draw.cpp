/*
 * Turns a graph record and the worksheet cells it names into moves, lines, texts and filled boxes
 * on a GraphOutput. draw_graph_to builds a Drawing, whose constructor resolves the data ranges
 * and, except for a pie, reads their values; draw() then picks the routine for the graph type. The
 * four types with axes fix limits through autoscale, keep a factor and offset that map values to
 * device coordinates, and then draw axes, marks and legends. The Y mapping, the number of
 * positions and the group width are shared members, so they must be set before the routines that
 * place things by them. A pie works from shares of a total and uses no scale.
 */
#include "graph/graph_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "formula/cell_address.h"
#include "graph/graph_settings.h"
#include "number/format.h"
#include "sheet/cell_store.h"
#include "sheet/reference_words.h"
#include "ui/display_values.h"
#include "ui/display_window.h"

namespace clc {
namespace {

constexpr double kNoData = std::numeric_limits<double>::max();   // limits not yet widened
// Fraction of a step by which a limit may miss a tick and still count as lying on it.
constexpr double kStepRoundOff = 0.00002;
// With at most 15 intervals wanted, this keeps tick counts below about 2^45, well within the whole
// numbers a double holds exactly.
constexpr double kFinestSpan = 0x1p-40;   // of the largest limit: tick counts stay exact
constexpr uint8_t kPercentOneDecimal = 0x31;
constexpr uint8_t kGlobalFormat = 0x7F;

// --- Cells ------------------------------------------------------------------

// Range `index` of the graph as the cells it covers on the worksheet.
CellRange cells_of(const GraphRecord& graph, int index) { return on_worksheet(graph_range(graph, index)); }

// Both ends are inclusive, so a single cell counts 1. The result means nothing for an unset range;
// callers test is_set() first.
uint32_t cell_count(const CellRange& r) {
    return (uint32_t(r.last_col) - r.first_col + 1) * (uint32_t(r.last_row) - r.first_row + 1);
}

// Cell i of the range, taken column by column.
CellRef cell_at(const CellRange& r, uint32_t i) {
    // For A1:B3 rows is 3, so i = 4 gives column offset 1 and row offset 1, which is B2.
    const uint32_t rows = uint32_t(r.last_row) - r.first_row + 1;
    return {uint16_t(r.first_col + i / rows), uint16_t(r.first_row + i % rows)};
}

// A label plots as 0, while a blank cell, ERR or NA is a gap. Gaps stay in the series as empty
// entries, so index i keeps matching cell i of the label and X ranges.
std::optional<double> point_value(const Cell& cell) {
    switch (cell.type) {
        case CellType::Label: return 0.0;
        case CellType::Integer:
        case CellType::Number:
        case CellType::Formula: {
            const ExtReal v = cell_value(cell);
            if (is_err(v) || is_na(v)) return std::nullopt;
            return to_double(v);
        }
        default: return std::nullopt;
    }
}

// A range's point values in range order; no value for a gap.
using Series = std::vector<std::optional<double>>;

Series read_series(const CellRange& r) {
    Series s;
    if (!r.is_set()) return s;
    const uint32_t n = cell_count(r);
    s.reserve(n);
    for (uint32_t i = 0; i < n; ++i) s.push_back(point_value(get_cell(cell_at(r, i))));
    return s;
}

// The length comes from format_real's result, not from a terminator in the buffer.
std::string number_text(double value, uint8_t format) {
    char out[kRenderedMax + 1];
    const int n = format_real(from_double(value), format, 0, out);
    return {out, size_t(n)};
}

// A blank cell gives no value, which callers treat as "draw nothing"; an empty label gives an
// empty string instead.
std::optional<std::string> cell_text(CellRef ref) {
    const Cell cell = get_cell(ref);
    switch (cell.type) {
        case CellType::Blank: return std::nullopt;
        case CellType::Label: {
            std::string_view text = label_text(cell.block);
            // The label's first character is not part of the shown text. The test is needed
            // because remove_prefix(1) on an empty view is undefined.
            if (!text.empty()) text.remove_prefix(1);
            return std::string(text);
        }
        default: {
            // The top bit is not part of the format code, so it is masked off before the
            // comparison with kGlobalFormat, which stands for the current window's format.
            uint8_t format = cell.format & 0x7F;
            if (format == kGlobalFormat) format = uint8_t(current_window().global_format);
            char out[kRenderedMax + 1];
            const int n = format_real(cell_value(cell), format, 0, out);
            return std::string(out, size_t(n));
        }
    }
}

std::optional<std::string> range_cell_text(const CellRange& r, uint32_t i) {
    // An index past the end is normal: a label range shorter than its data range leaves the later
    // points without text.
    if (!r.is_set() || i >= cell_count(r)) return std::nullopt;
    return cell_text(cell_at(r, i));
}

// A title or legend: its text, or after a backslash the text of the first
// cell that the address or name names.
std::string shown_text(std::string_view stored) {
    if (stored.empty() || stored[0] != '\\') return std::string(stored);
    // A string_view need not end in a null, and read_range is given a C string, hence the copy.
    const std::string name(stored.substr(1));
    const CellRef origin{0, 0};
    std::optional<RangeRead> read = read_range(name.c_str(), origin, TextContext::Prompt);
    // A name that can't be read gives empty text, as a blank cell does below, so the title simply
    // shows nothing.
    if (!read) return {};
    return cell_text(decode_cell(read->range.first_col, read->range.first_row, origin)).value_or("");
}

// --- Scales -----------------------------------------------------------------

struct Scale {
    // After autoscale both limits are whole multiples of step: lower is low_ticks * step and upper
    // is high_ticks * step.
    double lower = 0;
    double upper = 0;
    double step = 1;
    // L and U count steps from 0: values far from 0 that differ little lie
    // billions of steps out (1,000,000,000 beside 1,000,000,002).
    int64_t low_ticks = 0;    // L
    int64_t high_ticks = 1;   // U
    int exponent = 0;         // E: scale numbers are shown divided by 10^E
    // Device coordinate = factor * value + offset. The Y factor is negative because device y grows
    // downward.
    double factor = 1;        // device units per unit of value
    double offset = 0;
    // At least 1 after autoscale, which the axis routines need because they divide by it.
    int intervals() const { return int(high_ticks - low_ticks); }
    bool encloses_zero() const { return lower <= 0 && 0 <= upper; }
    // Rounds to the nearest device unit and gives no value outside the 16-bit range. The test is
    // written as a negated "within" so that NaN, which fails each comparison, is refused too,
    // before the cast to int.
    std::optional<int> device(double value) const {
        const double p = std::floor(factor * value + offset + 0.5);
        if (!(p >= INT16_MIN && p <= INT16_MAX)) return std::nullopt;
        return int(p);
    }
};

// Starting from kNoData and -kNoData, a first value of 7 makes both limits 7.
void widen(double& lower, double& upper, double value) {
    lower = std::min(lower, value);
    upper = std::max(upper, value);
}

// Widens the limits to whole steps of 1, 2, 5 or 10 times a power of ten, aiming at about `wanted`
// intervals. For 0 to 45 with 10 wanted, raw is 4.5, m is 10 and the step 10, so the scale runs
// from 0 to 50 in five intervals. The caller still has to set factor and offset.
Scale autoscale(double lower, double upper, int wanted) {
    // ERR or NA typed as a manual limit is no number to scale by.
    if (!std::isfinite(lower)) lower = 0;
    if (!std::isfinite(upper)) upper = 0;
    // A limit still at its starting mark means that no value was found; it becomes 0.
    if (lower == kNoData) lower = 0;
    if (upper == -kNoData) upper = 0;
    // Manual limits may be entered in either order.
    if (lower > upper) std::swap(lower, upper);
    const double magnitude = std::max(std::fabs(lower), std::fabs(upper));
    double span = upper - lower;
    // Equal limits would give a step of 0; a span of 1 stands in for them.
    if (span == 0) span = 1;
    // The difference of two huge limits of opposite sign can overflow to infinity.
    if (!std::isfinite(span)) span = std::numeric_limits<double>::max();
    // Steps so fine that the limits' tick counts lose their units (equal
    // values of 10^20) are widened to a span the counts can hold.
    span = std::max(span, magnitude * kFinestSpan);
    // A tiny span divided by wanted may underflow to 0, whose logarithm is infinite; the smallest
    // normal double bounds it.
    const double raw = std::max(span / wanted, std::numeric_limits<double>::min());
    const double log = std::log10(raw);
    // int() cuts toward zero, so a negative logarithm goes one lower. An exact power still comes
    // out right: raw 0.1 gives e = -2, n = 10, m = 10 and so a step of 0.1.
    const int e = int(log) - (log < 0 ? 1 : 0);
    const double decade = std::pow(10.0, e);
    const double n = raw / decade;
    const double m = n <= 1.414213562373095 ? 1 : n <= 2.23606797749979 ? 2 : n <= 3.16227766016838 ? 5 : 10;
    Scale s;
    s.step = m * decade;
    const double low = lower / s.step;
    s.low_ticks = int64_t(std::floor(low));
    // A lower limit a hair below a tick is taken as that tick: 2.99999 steps becomes 3, not 2.
    if (s.low_ticks + 1 - low < kStepRoundOff) s.low_ticks += 1;
    const double high = upper / s.step;
    s.high_ticks = int64_t(std::floor(high)) + 1;
    // An upper limit a hair above a whole step is taken as that step.
    if (high - std::floor(high) < kStepRoundOff) s.high_ticks -= 1;
    // Equal limits can land on one tick. For 5 and 5 the step is 0.1 and both counts are 50, so
    // the upper becomes 51 and the scale runs from 5.0 to 5.1.
    if (s.high_ticks <= s.low_ticks) s.high_ticks = s.low_ticks + 1;
    s.lower = s.low_ticks * s.step;
    s.upper = s.high_ticks * s.step;
    // Multiplying ticks by step may overflow near the largest double, so the result is capped
    // before its logarithm is cast to int. It can't be 0, since the two tick counts differ.
    const double widest = std::min(std::max(std::fabs(s.lower), std::fabs(s.upper)), std::numeric_limits<double>::max());
    const int decades = int(std::floor(std::log10(widest)));
    // Large scales use powers in threes: a limit of 45,000 has decades 4 and exponent 3. Limits
    // down to 0.0001 are shown undivided, and smaller ones use their own power, so 0.00002 gives
    // -5.
    if (decades >= 0) s.exponent = decades - decades % 3;
    else if (decades >= -4) s.exponent = 0;
    else s.exponent = decades;
    return s;
}

// Callers skip exponent 0, where the scale numbers are the values themselves.
std::string scale_note(int exponent) {
    if (exponent == 3) return "(Thousands)";
    if (exponent == 6) return "(Millions)";
    return "(Times 10E" + std::to_string(exponent) + ")";
}

// --- The drawing ------------------------------------------------------------

struct Point {
    int x;
    int y;
};

// Serves one drawing. It holds references to the output, geometry and record, so it must not
// outlive them.
class Drawing {
public:
    Drawing(GraphOutput& out, const GraphGeometry& g, const GraphRecord& graph, bool in_file)
        : out_(out), g_(g), graph_(graph), type_(graph_type(graph)), range_colours_(in_file || graph_in_colour(graph)) {
        for (int s = 0; s < kSeriesCount; ++s) {
            range_[s] = cells_of(graph, data_range_index(s));
            // A pie reads just the first range, and does so itself in pie_graph.
            if (type_ != GraphType::Pie) series_[s] = read_series(range_[s]);
        }
    }

    bool draw() {
        switch (type_) {
            case GraphType::Line: return line_graph();
            case GraphType::XY: return xy_graph();
            case GraphType::Bar: return bar_graph();
            case GraphType::StackedBar: return stacked_bar_graph();
            case GraphType::Pie: return pie_graph();
        }
        return false;
    }

private:
    GraphOutput& out_;
    const GraphGeometry& g_;
    const GraphRecord& graph_;
    GraphType type_;
    // Set for a picture file even when the graph is not in colour. box() asks the graph's own
    // setting instead, so such a file gets range colours together with hatched boxes.
    bool range_colours_;
    CellRange range_[kSeriesCount];
    Series series_[kSeriesCount];
    Scale y_;
    Scale x_;
    // Index of the last position, so there are P + 1 of them, numbered from 0.
    int positions_ = 0;   // P
    // Counted by y_limits; bar_graph divides each group by it.
    int set_ranges_ = 0;
    // Width of the bars at one position; 0 in a line graph, where positions are plain points.
    int group_ = 0;       // G
    // Device y of the value 0, the base from which bars and stacks grow.
    int zero_y_ = 0;

    bool is_set(int s) const { return range_[s].is_set(); }
    bool bars() const { return type_ == GraphType::Bar || type_ == GraphType::StackedBar; }
    int middle_x() const { return (g_.x0 + g_.x1) / 2; }

    void line(Point a, Point b) {
        out_.move_to(a.x, a.y);
        out_.line_to(b.x, b.y);
    }

    void text(Point at, TextAlign align, std::string_view t, bool vertical = false) {
        out_.text(at.x, at.y, align, vertical, t);
    }

    // Range s uses colour s + 1 because 0 belongs to the frame. Without range colours the current
    // colour stays in force.
    void range_colour(int s) {
        if (range_colours_) out_.set_colour(s + 1);
    }

    // --- Limits and axes ---

    // Y limits, P and the mapping; false when no set range has two cells.
    bool y_limits() {
        const ScaleSetting setting = graph_scale(graph_, Axis::Y);
        double lower = 0, upper = 0;
        if (setting.manual) {
            lower = setting.lower;
            upper = setting.upper;
            // Bars are drawn from zero, so zero must lie on the scale: manual limits 20 to 80
            // become 0 to 80, and -80 to -20 become -80 to 0. Automatic limits for bars get the
            // same by starting from 0 and 0.
            if (bars()) {
                if (lower >= 0 && upper >= 0) lower = 0;
                if (lower < 0 && upper < 0) upper = 0;
            }
        } else if (!bars()) {
            lower = kNoData;
            upper = -kNoData;
        }
        int largest = -1;
        set_ranges_ = 0;
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!is_set(s)) continue;
            ++set_ranges_;
            if (!setting.manual)
                for (const auto& v : series_[s])
                    if (v) widen(lower, upper, *v);
            // P follows the longest range; shorter ones just end early.
            largest = std::max(largest, int(series_[s].size()) - 1);
        }
        positions_ = largest;
        // Besides rejecting too little data, this keeps across() from dividing by zero.
        if (positions_ < 1) return false;
        map_y(lower, upper);
        return true;
    }

    // Maps the upper limit to y0 and the lower to y1. With y0 = 230, y1 = 2010 and limits 0 to
    // 100, factor is -17.8 and offset 2010, so 50 lands on 1120.
    void map_y(double lower, double upper) {
        y_ = autoscale(lower, upper, g_.intervals);
        y_.factor = (g_.y1 - g_.y0) / (y_.lower - y_.upper);
        y_.offset = g_.y0 - y_.factor * y_.upper;
        // When 0 lies too far off the scale for a device coordinate, the bottom of the plot serves
        // as base.
        zero_y_ = y_.device(0).value_or(g_.y1);
    }

    // Needs y_ to be set already, since the scale note depends on its exponent.
    void frame_and_titles() {
        out_.move_to(g_.x0, g_.y0);
        out_.line_to(g_.x1, g_.y0);
        out_.line_to(g_.x1, g_.y1);
        out_.line_to(g_.x0, g_.y1);
        out_.line_to(g_.x0, g_.y0);
        first_title(middle_x());
        const int h = g_.line_height;
        text({middle_x(), g_.y1 + 3 * h}, TextAlign::Below, shown_text(title_text(graph_, Title::XAxis)));
        text({0, (g_.y0 + g_.y1) / 2}, TextAlign::Below, shown_text(title_text(graph_, Title::YAxis)), true);
        if (y_.exponent != 0) text({g_.unit, (g_.y0 + g_.y1) / 2}, TextAlign::Below, scale_note(y_.exponent), true);
        second_title(middle_x());
    }

    // Switches to font 0 at double size for this one title, then leaves font 1 and the normal size
    // in force for texts drawn after it.
    void first_title(int x) {
        out_.text_font(0);
        out_.char_size(2 * g_.char_width, 2 * g_.line_height);
        text({x, 0}, TextAlign::Below, shown_text(title_text(graph_, Title::First)));
        out_.text_font(1);
        out_.char_size(g_.char_width, g_.line_height);
    }

    void second_title(int x) {
        text({x, g_.y0 - g_.line_height / 2}, TextAlign::Above, shown_text(title_text(graph_, Title::Second)));
    }

    bool grid(GridLines which) const {
        const GridLines set = graph_grid(graph_);
        return set == which || set == GridLines::Both;
    }

    // Position i of P across `width`; a range may hold half a million points.
    int across(int i, int width) const { return int(int64_t(i) * width / positions_); }
    // The middle of a bar group. With group_ at 0 it is the point's own x, so ticks line up with
    // line graph points.
    int category_x(int i) const { return group_left(i) + group_ / 2; }
    // Taking one group off the width lets the last group end exactly at x1. With x0 = 400, x1 =
    // 3000 and a group of 487, the last one starts at 2513.
    int group_left(int i) const { return g_.x0 + across(i, g_.x1 - g_.x0 - group_); }

    void category_axis() {
        const int h = g_.line_height;
        const int skip = skip_factor(graph_);
        const CellRange x_range = cells_of(graph_, kXRange);
        for (int i = 0; i <= positions_; ++i) {
            const int x = category_x(i);
            // A skip factor of 2 puts long ticks at positions 0, 2, 4 and so on; the short ones
            // get neither grid line nor text. The remainder needs a factor of at least 1.
            const bool long_tick = i % skip == 0;
            line({x, g_.y1}, {x, g_.y1 + (long_tick ? h / 2 : h / 4)});
            if (!long_tick) continue;
            if (grid(GridLines::Vertical)) line({x, g_.y0}, {x, g_.y1});
            if (auto t = range_cell_text(x_range, uint32_t(i))) text({x, g_.y1 + h}, TextAlign::Below, *t);
        }
    }

    void y_axis() {
        const int n = y_.intervals();
        const uint8_t format = graph_scale(graph_, Axis::Y).format;
        const double divisor = std::pow(10.0, y_.exponent);
        // j runs from the top down, so the numbers count down from high_ticks. Each is a tick
        // count times the step, not a running sum, so no rounding error builds up.
        for (int j = 0; j <= n; ++j) {
            const int y = g_.y0 + j * (g_.y1 - g_.y0) / n;
            line({g_.x0 - g_.char_width / 2, y}, {g_.x0, y});
            if (grid(GridLines::Horizontal)) line({g_.x0, y}, {g_.x1, y});
            text({g_.x0 - g_.char_width, y}, TextAlign::Left,
                 number_text((y_.high_ticks - j) * y_.step / divisor, format));
        }
    }

    void zero_line() {
        if (y_.encloses_zero()) line({g_.x0, zero_y_}, {g_.x1, zero_y_});
    }

    // --- Marks ---

    void symbol(int s, Point p) {
        const int d = g_.symbol;
        const int x = p.x, y = p.y;
        // Joins the points in order. The list must not be empty, and a closed shape repeats its
        // first point.
        auto path = [&](std::initializer_list<Point> points) {
            auto it = points.begin();
            out_.move_to(it->x, it->y);
            for (++it; it != points.end(); ++it) out_.line_to(it->x, it->y);
        };
        // In order: square, plus, diamond, triangle, cross and upside-down triangle.
        switch (s) {
            case 0: path({{x - d, y - d}, {x - d, y + d}, {x + d, y + d}, {x + d, y - d}, {x - d, y - d}}); break;
            case 1: path({{x - d, y}, {x + d, y}}); path({{x, y - d}, {x, y + d}}); break;
            case 2: path({{x, y - d}, {x - d, y}, {x, y + d}, {x + d, y}, {x, y - d}}); break;
            case 3: path({{x - d, y + d}, {x, y - d}, {x + d, y + d}, {x - d, y + d}}); break;
            case 4: path({{x - d, y - d}, {x + d, y + d}}); path({{x + d, y - d}, {x - d, y + d}}); break;
            default: path({{x - d, y - d}, {x, y + d}, {x + d, y - d}, {x - d, y - d}}); break;
        }
    }

    void data_label(int s, uint32_t i, Point p, LabelAlignment alignment) {
        std::optional<std::string> t = range_cell_text(cells_of(graph_, label_range_index(s)), i);
        if (!t) return;
        // Moves the text half a character or half a line off the point, toward the side it is
        // aligned to.
        switch (alignment) {
            case LabelAlignment::Right: p.x += g_.char_width / 2; break;
            case LabelAlignment::Below: p.y += g_.line_height / 2; break;
            case LabelAlignment::Left: p.x -= g_.char_width / 2; break;
            case LabelAlignment::Above: p.y -= g_.line_height / 2; break;
            case LabelAlignment::Center: break;
        }
        // The cast relies on both enums numbering their alignments alike.
        text(p, static_cast<TextAlign>(alignment), *t);
    }

    bool inside_plot(Point p) const { return p.x >= g_.x0 && p.x <= g_.x1 && p.y >= g_.y0 && p.y <= g_.y1; }

    // Needs xa <= xb and ya <= yb. Diagonals are spaced by k, starting from one corner and
    // stopping short of the opposite one, and each is cut to the box. For a box 0..10 by 0..4 with
    // spacing 5, k is 5 and 10; going down right, k = 5 gives c = 1 and a line from (1, 0) to (5,
    // 4).
    void hatch(int xa, int ya, int xb, int yb, int spacing, bool down_right) {
        // Half a narrow character can be 0, and a step of 0 would never end the loop.
        const int d = std::max(spacing, 1);
        const int extent = (xb - xa) + (yb - ya);
        for (int k = d; k < extent; k += d) {
            if (down_right) {   // x - y = c
                const int c = xa - yb + k;
                const int sx = std::max(xa, ya + c), ex = std::min(xb, yb + c);
                if (sx <= ex) line({sx, sx - c}, {ex, ex - c});
            } else {            // x + y = c
                const int c = xa + ya + k;
                const int sy = std::max(ya, c - xb), ey = std::min(yb, c - xa);
                if (sy <= ey) line({c - sy, sy}, {c - ey, ey});
            }
        }
    }

    bool inside_frame(int x, int y) const { return x >= 0 && x <= g_.width && y >= 0 && y <= g_.height; }

    // A bar, stacked segment or legend key of range s.
    void box(int s, int x1, int y1, int x2, int y2) {
        // A box that leaves the frame is dropped whole, not cut.
        if (!inside_frame(x1, y1) || !inside_frame(x2, y2)) return;
        if (graph_in_colour(graph_)) {
            out_.fill_box(x1, y1, x2, y2);
            return;
        }
        out_.move_to(x1, y1);
        out_.line_to(x1, y2);
        out_.line_to(x2, y2);
        out_.line_to(x2, y1);
        out_.line_to(x1, y1);
        // A bar may run up or down from zero, so the corners are sorted for hatch().
        const int xa = std::min(x1, x2), xb = std::max(x1, x2), ya = std::min(y1, y2), yb = std::max(y1, y2);
        const int w = g_.char_width;
        struct Hatching { bool down_left, down_right; int spacing; };
        // One pattern for each range: left, right or crossed diagonals, each at a wide and a
        // narrow spacing.
        const Hatching kinds[kSeriesCount] = {
            {true, false, w}, {false, true, w}, {true, false, w / 2},
            {false, true, w / 2}, {true, true, w}, {true, true, w / 2},
        };
        const Hatching& k = kinds[s];
        if (k.down_left) hatch(xa, ya, xb, yb, k.spacing, false);
        if (k.down_right) hatch(xa, ya, xb, yb, k.spacing, true);
    }

    // A bar past a manual limit is cut, but may stick out half a character beyond the plot, so it
    // looks different from one that ends exactly at the limit.
    int clamp_bar(int y) const {
        const int half = g_.char_width / 2;
        return std::clamp(y, g_.y0 - half, g_.y1 + half);
    }

    void legends() {
        struct Entry { int series; std::string text; };
        std::vector<Entry> entries;
        // The stored legend is tested, not the shown one, so a reference to a blank cell still
        // gets its key.
        for (int s = 0; s < kSeriesCount; ++s)
            if (is_set(s) && !legend_text(graph_, s).empty()) entries.push_back({s, shown_text(legend_text(graph_, s))});
        if (entries.empty()) return;
        const int w = g_.char_width, h = g_.line_height;
        int total = 3 * (int(entries.size()) - 1);
        for (const Entry& e : entries) total += int(e.text.size()) + 3;
        int x = middle_x() - (total * w) / 2;
        const int y = g_.y1 + 4 * h + h / 2;
        for (const Entry& e : entries) {
            range_colour(e.series);
            // The key repeats the range's mark: a small bar, its symbol, or a short line.
            if (bars()) box(e.series, x, y - h / 2, x + 2 * w, y + h / 2);
            else if (uint8_t(series_format(graph_, e.series)) & uint8_t(SeriesFormat::Symbols)) symbol(e.series, {x + w, y});
            else line({x, y}, {x + 2 * w, y});
            text({x + 3 * w, y}, TextAlign::Right, e.text);
            x += (int(e.text.size()) + 5) * w;
            out_.set_colour(0);
        }
    }

    // --- Clipping ---

    // Clips a segment to the plot rectangle: x = x0, x = x1, y = y0, y = y1
    // in turn. False when nothing is left.
    bool clip(Point& a, Point& b) const {
        // Treats one edge. `limit` is the edge's coordinate, on_x tells which axis it lies on, and
        // keep_above whether the larger side is kept.
        auto edge = [](Point& p, Point& q, int limit, bool on_x, bool keep_above) {
            auto coord = [on_x](const Point& r) { return on_x ? r.x : r.y; };
            auto outside = [&](const Point& r) { return keep_above ? coord(r) < limit : coord(r) > limit; };
            if (outside(p) && outside(q)) return false;
            for (Point* end : {&p, &q}) {
                if (!outside(*end)) continue;
                const Point& other = end == &p ? q : p;
                // Never 0: the other end is inside the edge and this one outside it. 64 bits are
                // needed because a product of two device distances can exceed 32.
                const int64_t dc = int64_t(coord(other)) - coord(*end);
                if (on_x) {
                    // Must come before end->x is overwritten, as it still uses the old value. From
                    // (0, 0) to (100, 50) with limit 20, y becomes 0 + 50 * 20 / 100 = 10.
                    end->y = int(end->y + (int64_t(other.y) - end->y) * (limit - end->x) / dc);
                    end->x = limit;
                } else {
                    end->x = int(end->x + (int64_t(other.x) - end->x) * (limit - end->y) / dc);
                    end->y = limit;
                }
            }
            return true;
        };
        // Each edge works on the ends as the one before left them, and the first that finds
        // nothing inside stops the rest.
        return edge(a, b, g_.x0, true, true) && edge(a, b, g_.x1, true, false) &&
               edge(a, b, g_.y0, false, true) && edge(a, b, g_.y1, false, false);
    }

    // Lines, symbols and data labels of one range at the points given.
    void plot_series(int s, const std::vector<std::optional<Point>>& points) {
        range_colour(s);
        const SeriesFormat format = series_format(graph_, s);
        const bool lines = uint8_t(format) & uint8_t(SeriesFormat::Lines);
        const bool symbols = uint8_t(format) & uint8_t(SeriesFormat::Symbols);
        const LabelAlignment alignment = label_alignment(graph_, s);
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            // A segment needs both neighbours, so a gap breaks the line instead of being bridged.
            if (lines && p && i > 0 && points[i - 1]) {
                Point a = *points[i - 1], b = *p;
                if (clip(a, b)) line(a, b);
            }
            // A point outside the plot gets no symbol or label, though the clipped part of its
            // line has been drawn.
            if (!p || !inside_plot(*p)) continue;
            if (symbols) symbol(s, *p);
            data_label(s, uint32_t(i), *p, alignment);
        }
    }

    // --- The five types ---

    bool line_graph() {
        // Must come first: the axes and points below use the mapping and P that it sets. On
        // failure nothing has been drawn yet.
        if (!y_limits()) return false;
        group_ = 0;
        out_.set_colour(0);
        frame_and_titles();
        category_axis();
        y_axis();
        zero_line();
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!is_set(s)) continue;
            std::vector<std::optional<Point>> points(series_[s].size());
            for (size_t i = 0; i < points.size(); ++i) {
                if (!series_[s][i]) continue;
                const auto y = y_.device(*series_[s][i]);
                // A value too far out for a device coordinate becomes a gap, like a missing one.
                if (y) points[i] = Point{g_.x0 + across(int(i), g_.x1 - g_.x0), *y};
            }
            plot_series(s, points);
        }
        legends();
        return true;
    }

    bool xy_graph() {
        const Series xs = read_series(cells_of(graph_, kXRange));
        if (xs.size() < 2) return false;
        out_.set_colour(0);
        // Drawn before the Y data are checked, so the X axis stays on the output if y_limits()
        // then fails.
        x_axis(xs);
        if (!y_limits()) return false;
        frame_and_titles();
        y_axis();
        zero_line();
        if (x_.encloses_zero())
            if (auto x = x_.device(0)) line({*x, g_.y0}, {*x, g_.y1});
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!is_set(s)) continue;
            // A point needs both coordinates, so the shorter of the two ranges sets the count.
            std::vector<std::optional<Point>> points(std::min(series_[s].size(), xs.size()));
            for (size_t i = 0; i < points.size(); ++i) {
                if (!series_[s][i] || !xs[i]) continue;
                const auto x = x_.device(*xs[i]);
                const auto y = y_.device(*series_[s][i]);
                if (x && y) points[i] = Point{*x, *y};
            }
            plot_series(s, points);
        }
        legends();
        return true;
    }

    void x_axis(const Series& xs) {
        const ScaleSetting setting = graph_scale(graph_, Axis::X);
        double lower = kNoData, upper = -kNoData;
        if (setting.manual) {
            lower = setting.lower;
            upper = setting.upper;
        } else {
            for (const auto& v : xs)
                if (v) widen(lower, upper, *v);
        }
        x_ = autoscale(lower, upper, g_.intervals);
        // Positive, unlike the Y factor, because device x grows with the value.
        x_.factor = (g_.x1 - g_.x0) / (x_.upper - x_.lower);
        x_.offset = g_.x0 - x_.factor * x_.lower;
        const int n = x_.intervals();
        const int h = g_.line_height;
        const double divisor = std::pow(10.0, x_.exponent);
        for (int j = 0; j <= n; ++j) {
            const int x = g_.x0 + j * (g_.x1 - g_.x0) / n;
            line({x, g_.y1 + h / 2}, {x, g_.y1});
            if (grid(GridLines::Vertical)) line({x, g_.y0}, {x, g_.y1});
            // Numbers go on alternate ticks, counted from the left end, which leaves each two
            // intervals of room.
            if (j % 2 == 0)
                text({x, g_.y1 + h}, TextAlign::Below, number_text((x_.low_ticks + j) * x_.step / divisor, setting.format));
        }
        if (x_.exponent != 0) text({middle_x(), g_.y1 + 2 * h}, TextAlign::Below, scale_note(x_.exponent));
    }

    bool bar_graph() {
        if (!y_limits()) return false;
        // Three quarters of the plot width is shared among the P + 1 groups, leaving gaps between
        // them. The lower bound keeps each bar at least one unit wide.
        group_ = std::max(((g_.x1 - g_.x0) * 3 / 4) / (positions_ + 1), set_ranges_);
        out_.set_colour(0);
        frame_and_titles();
        category_axis();
        y_axis();
        // No test is needed here, since y_limits keeps zero on the scale for bars.
        line({g_.x0, zero_y_}, {g_.x1, zero_y_});
        // Counts set ranges, not s, so an unset range leaves no empty slot in the group.
        int k = 0;
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!is_set(s)) continue;
            range_colour(s);
            for (size_t i = 0; i < series_[s].size(); ++i) {
                if (!series_[s][i]) continue;
                const auto value_y = y_.device(*series_[s][i]);
                if (!value_y) continue;
                const int y = clamp_bar(*value_y);
                const int left = group_left(int(i));
                // Both edges are worked out from the group's left side, so neighbours meet
                // exactly: a group of 487 with two ranges gives bars 0 to 243 and 243 to 487.
                const int xa = left + k * group_ / set_ranges_;
                const int xb = left + (k + 1) * group_ / set_ranges_;
                box(s, xa, zero_y_, xb, y);
                // Smaller y is higher, so y <= zero_y_ means a bar that rises or has no height;
                // its label goes above.
                bar_label(s, uint32_t(i), {(xa + xb) / 2, y}, y <= zero_y_);
            }
            ++k;
        }
        legends();
        return true;
    }

    void bar_label(int s, uint32_t i, Point p, bool rising) {
        data_label(s, i, p, rising ? LabelAlignment::Above : LabelAlignment::Below);
    }

    bool stacked_bar_graph() {
        // Takes the place of y_limits: here the shortest range sets P, so that each set range has
        // a cell at every position and series_[s][i] stays in bounds.
        int fewest = -1;
        for (int s = 0; s < kSeriesCount; ++s)
            if (is_set(s)) fewest = fewest < 0 ? int(series_[s].size()) : std::min(fewest, int(series_[s].size()));
        if (fewest <= 1) return false;
        positions_ = fewest - 1;
        const ScaleSetting setting = graph_scale(graph_, Axis::Y);
        double lower = 0, upper = 0;
        if (setting.manual) {
            lower = setting.lower;
            upper = setting.upper;
            if (lower >= 0 && upper >= 0) lower = 0;
            if (lower < 0 && upper < 0) upper = 0;
        } else {
            // The scale has to hold the stacks, so it is widened by the sum at each position, not
            // by single values.
            for (int i = 0; i <= positions_; ++i) {
                double sum = 0;
                for (int s = 0; s < kSeriesCount; ++s)
                    if (is_set(s) && series_[s][i]) sum += *series_[s][i];
                widen(lower, upper, sum);
            }
        }
        map_y(lower, upper);
        group_ = std::max(((g_.x1 - g_.x0) * 3 / 4) / (positions_ + 1), 1);
        out_.set_colour(0);
        frame_and_titles();
        category_axis();
        y_axis();
        zero_line();
        for (int i = 0; i <= positions_; ++i) {
            int top = zero_y_;
            const int left = group_left(i);
            for (int s = 0; s < kSeriesCount; ++s) {
                if (!is_set(s) || !series_[s][i]) continue;
                const auto y = y_.device(*series_[s][i]);
                if (!y) continue;
                // Adds the value's distance from the zero line to the stack so far. With 0 at 2010
                // and 100 at 230, values 20 and 30 map to 1654 and 1476; the tops are 1654 and
                // then 1654 + (1476 - 2010) = 1120, where 50 lies.
                const int new_top = clamp_bar(top + (*y - zero_y_));
                range_colour(s);
                box(s, left, top, left + group_, new_top);
                bar_label(s, uint32_t(i), {left + group_ / 2, new_top}, new_top <= zero_y_);
                top = new_top;
            }
        }
        legends();
        return true;
    }

    bool pie_graph() {
        out_.set_colour(0);
        const int ry = (g_.y1 - g_.y0) * 2 / 5;
        // Corrects for device units that are not square: aspect 256 gives rx = ry, and 128 gives
        // twice ry.
        const int rx = ry * 256 / g_.aspect;
        const Point centre{g_.width / 2, g_.height / 2 + 2 * g_.line_height};
        // The titles go out before the data are checked, so they remain when the pie can't be
        // drawn.
        first_title(g_.width / 2);
        second_title(g_.width / 2);
        const Series values = read_series(range_[0]);
        double total = 0;
        for (const auto& v : values)
            if (v) total += std::fabs(*v);
        // A total of 0 would be the divisor of each share below.
        if (!range_[0].is_set() || total == 0) return false;
        // grow lengthens both radii, which puts a point outside the rim.
        auto on_ellipse = [&](double angle, int grow) {
            return Point{centre.x + int(std::floor((rx + grow) * std::cos(angle))),
                         centre.y + int(std::floor((ry + grow) * std::sin(angle)))};
        };
        const double turn = 2 * std::numbers::pi;
        // The extra step to k = segments comes back to the starting angle and closes the outline.
        for (int k = 0; k <= g_.segments; ++k) {
            const Point p = on_ellipse(k * turn / g_.segments, 0);
            if (k == 0) out_.move_to(p.x, p.y);
            else out_.line_to(p.x, p.y);
        }
        const CellRange x_range = cells_of(graph_, kXRange);
        uint32_t next_x = 0;
        // Starts at the top; as y grows downward, increasing angles go clockwise.
        double angle = -std::numbers::pi / 2;
        for (const auto& v : values) {
            // A gap takes neither a slice nor an X text, so next_x counts slices, not cells. A
            // blank X cell is still used up by its slice.
            if (!v) continue;
            const double share = std::fabs(*v) / total;
            std::string label;
            if (x_range.is_set() && next_x < cell_count(x_range)) {
                if (auto t = cell_text(cell_at(x_range, next_x))) label = *t + " ";
                ++next_x;
            }
            label += "(" + number_text(share, kPercentOneDecimal) + ")";
            const double end = angle + turn * share;
            // The label sits on the slice's middle angle, one character width outside the rim.
            const Point at = on_ellipse((angle + end) / 2, g_.char_width);
            text(at, at.x >= centre.x ? TextAlign::Right : TextAlign::Left, label);
            // One line per slice is enough: its end is the next one's start, and the last ends
            // where the first began.
            line(centre, on_ellipse(angle, 0));
            angle = end;
        }
        return true;
    }
};

}  // namespace

GraphGeometry screen_geometry(std::span<const uint8_t, 19> p) {
    // Words are stored low byte first: 0x40, 0x01 reads as 320.
    auto word = [&](int at) { return int(p[at] | p[at + 1] << 8); };
    GraphGeometry g;
    g.width = word(0);
    g.height = word(2);
    g.line_height = word(4);
    g.char_width = word(8);
    g.unit = word(10);
    // pie_graph divides by the aspect, so it must not be 0.
    g.aspect = std::max(word(16), 1);
    // The margins hold what is drawn outside the plot: vertical titles and scale numbers on the
    // left, the two upper titles above, and ticks, texts, axis title and legends in the five lines
    // below.
    g.x0 = 9 * g.char_width + 2 * g.unit;
    g.y0 = 2 * g.line_height + g.line_height / 2;
    g.x1 = g.width - 4 * g.char_width;
    g.y1 = g.height - 5 * g.line_height;
    g.intervals = 10;
    g.segments = 32;
    g.symbol = g.line_height / 4;
    return g;
}

GraphGeometry picture_geometry() {
    // With aspect 256 the pie is a true circle here: both radii are 1780 * 2 / 5 = 712.
    return {.width = 3199, .height = 2310, .line_height = 60, .char_width = 70, .unit = 60, .aspect = 256,
            .x0 = 400, .y0 = 230, .x1 = 3000, .y1 = 2010, .intervals = 15, .segments = 160, .symbol = 15};
}

bool draw_graph_to(GraphOutput& out, const GraphGeometry& geometry, const GraphRecord& graph, bool in_file) {
    return Drawing(out, geometry, graph, in_file).draw();
}

}  // namespace clc
