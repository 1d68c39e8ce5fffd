/*
 * Turns the raw bytes of a graph record into typed values and back. Getters and setters share the
 * same byte helpers, which keep words and doubles low byte first at fixed offsets. Reading copes
 * with odd bytes by masking, clamping or falling back to a default, whereas the setters for
 * numbers and choices store what they are given. The named-graph functions at the end copy whole
 * records between the current graph and the entries of g_named_graphs, so a later edit of one does
 * not reach the other.
 */
#include "graph/graph_settings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "frame/error.h"
#include "sheet/name_list.h"

namespace clc {
namespace {

using namespace graph_field;

// Low byte first: the bytes 34 12 read as 0x1234.
uint16_t word_at(const GraphRecord& g, int at) { return static_cast<uint16_t>(g[at] | g[at + 1] << 8); }

void put_word(GraphRecord& g, int at, uint16_t word) {
    g[at] = static_cast<uint8_t>(word);
    g[at + 1] = static_cast<uint8_t>(word >> 8);
}

double number_at(const GraphRecord& g, int at) {
    uint64_t bits = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one and g[at] ends
    // up in the lowest eight bits.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | g[at + i];
    return std::bit_cast<double>(bits);
}

void put_number(GraphRecord& g, int at, double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) g[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

std::string_view text_at(const GraphRecord& g, int at, int bytes) {
    const char* start = reinterpret_cast<const char*>(g.data() + at);
    // strnlen stops at the field's end, so a field without a NUL gives all its bytes instead of
    // running into the next field. The view points into g and must not outlive it.
    return {start, strnlen(start, bytes)};
}

void put_text(GraphRecord& g, int at, int bytes, std::string_view text) {
    // One byte is kept back for the NUL: a 10-byte field takes at most 9 characters. The whole
    // field is zeroed before the copy so that no tail of a longer old text remains, which means
    // text must not point into the same field.
    const size_t n = std::min(text.size(), size_t(bytes - 1));
    std::fill_n(g.begin() + at, bytes, 0);
    std::copy_n(text.begin(), n, g.begin() + at);
}

// Mode, lower limit, upper limit.
int scale_at(Axis axis) { return axis == Axis::X ? kXScale : kYScale; }
int title_at(Title title) { return kTitles + static_cast<int>(title) * kTitleBytes; }
int legend_at(int series) { return kLegends + series * kLegendBytes; }

// The named graph of that name; "Range name does not exist" when there is none.
Location existing_named(std::string_view name) {
    // find_name takes a C string and a string_view need not end in a NUL, hence the temporary
    // copy.
    const NameLookup at = find_name(g_named_graphs, std::string(name).c_str(), TextContext::Prompt);
    // The entry is meaningful only for a found name, so the return below counts on report_error
    // not coming back.
    if (!at.found) report_error(Err::RangeNameMissing);
    return at.entry;
}

}  // namespace

CellRange graph_range(const GraphRecord& g, int index) {
    const int at = kRanges + index * kRangeBytes;
    return {word_at(g, at), word_at(g, at + 2), word_at(g, at + 4), word_at(g, at + 6)};
}

// The corners are stored as given, neither sorted nor checked, in the order graph_range reads
// them: column before row, first before last.
void set_graph_range(GraphRecord& g, int index, const CellRange& range) {
    const int at = kRanges + index * kRangeBytes;
    put_word(g, at, range.first_col);
    put_word(g, at + 2, range.first_row);
    put_word(g, at + 4, range.last_col);
    put_word(g, at + 6, range.last_row);
}

GraphType graph_type(const GraphRecord& g) {
    // A byte without a case of its own, such as 3, reads as Line just as 4 does.
    switch (g[kType]) {
        case 0: return GraphType::XY;
        case 1: return GraphType::Bar;
        case 2: return GraphType::Pie;
        case 5: return GraphType::StackedBar;
        default: return GraphType::Line;
    }
}

// Only the two low bits count: a stored 6 reads as 2, Vertical.
GridLines graph_grid(const GraphRecord& g) { return static_cast<GridLines>(g[kGrid] & 3); }
bool graph_in_colour(const GraphRecord& g) { return g[kColour] != 0; }
SeriesFormat series_format(const GraphRecord& g, int series) {
    return static_cast<SeriesFormat>(g[kSeriesFormats + series] & 3);
}
LabelAlignment label_alignment(const GraphRecord& g, int series) {
    // Five values do not fit a bit mask, so this one is compared: 4 is still Above, 5 and up
    // become Center.
    const uint8_t a = g[kLabelAlignments + series];
    return a <= 4 ? static_cast<LabelAlignment>(a) : LabelAlignment::Center;
}

ScaleSetting graph_scale(const GraphRecord& g, Axis axis) {
    // From here the mode takes byte 0, the lower limit bytes 1 to 8 and the upper limit bytes 9 to
    // 16; set_scale_limit uses the same offsets. The format lives elsewhere in the record, one
    // byte per axis.
    const int at = scale_at(axis);
    return {.manual = g[at] != 0,
            .lower = number_at(g, at + 1),
            .upper = number_at(g, at + 9),
            .format = g[kScaleFormats + (axis == Axis::X ? 0 : 1)]};
}

uint16_t skip_factor(const GraphRecord& g) {
    // A stored 0 reads as 1 and 5000 as 2048, so the result can serve as a step or a divisor.
    return std::clamp<uint16_t>(word_at(g, kSkipFactor), 1, kMaxSkipFactor);
}

std::string_view title_text(const GraphRecord& g, Title title) { return text_at(g, title_at(title), kTitleBytes); }
std::string_view legend_text(const GraphRecord& g, int series) { return text_at(g, legend_at(series), kLegendBytes); }

void set_graph_type(GraphRecord& g, GraphType type) { g[kType] = static_cast<uint8_t>(type); }
void set_graph_grid(GraphRecord& g, GridLines grid) { g[kGrid] = static_cast<uint8_t>(grid); }
// Reading takes any nonzero byte as colour; writing uses just 0xFF and 0.
void set_graph_colour(GraphRecord& g, bool colour) { g[kColour] = colour ? kColourOn : 0; }
void set_series_format(GraphRecord& g, int series, SeriesFormat format) {
    g[kSeriesFormats + series] = static_cast<uint8_t>(format);
}
void set_label_alignment(GraphRecord& g, int series, LabelAlignment alignment) {
    g[kLabelAlignments + series] = static_cast<uint8_t>(alignment);
}
void set_scale_mode(GraphRecord& g, Axis axis, bool manual) { g[scale_at(axis)] = manual ? kManualScale : 0; }
void set_scale_limit(GraphRecord& g, Axis axis, bool upper, double limit) {
    put_number(g, scale_at(axis) + (upper ? 9 : 1), limit);
}
void set_scale_format(GraphRecord& g, Axis axis, uint8_t format) {
    g[kScaleFormats + (axis == Axis::X ? 0 : 1)] = format;
}
// Stores the word unchecked; the limits are applied when skip_factor reads it.
void set_skip_factor(GraphRecord& g, uint16_t skip) { put_word(g, kSkipFactor, skip); }
void set_title_text(GraphRecord& g, Title title, std::string_view text) {
    put_text(g, title_at(title), kTitleBytes, text);
}
void set_legend_text(GraphRecord& g, int series, std::string_view text) {
    put_text(g, legend_at(series), kLegendBytes, text);
}

// Gives direct write access to the record, past the cutting in put_text: whoever writes here must
// stay within kTitleBytes, the NUL included.
char* title_field(GraphRecord& g, Title title) { return reinterpret_cast<char*>(g.data() + title_at(title)); }
char* legend_field(GraphRecord& g, int series) { return reinterpret_cast<char*>(g.data() + legend_at(series)); }

void create_named_graph(std::string_view name) {
    const std::string text(name);
    const NameLookup at = find_name(g_named_graphs, text.c_str(), TextContext::Prompt);
    // A name already present keeps its entry and only the record in it is replaced.
    const Location entry = at.found ? at.entry : add_name(g_named_graphs, text.c_str());
    std::ranges::copy(current_graph(), entry_data(entry));
}

void use_named_graph(std::string_view name) {
    // The lookup is finished before the first byte is copied, so a missing name leaves the current
    // graph as it was.
    std::copy_n(entry_data(existing_named(name)), kGraphRecordBytes, current_graph().begin());
}

void delete_named_graph(std::string_view name) { delete_name_entry(g_named_graphs, existing_named(name)); }

void reset_named_graphs() { reset_names(g_named_graphs); }

}  // namespace clc
