// The current graph and the named graphs: typed access to the graph
// settings record, whose layout is drawn once beside GraphRecord.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "sheet/worksheet_settings.h"
#include "sheet/cell_ref.h"

namespace clc {

enum class GraphType : uint8_t { XY = 0, Bar = 1, Pie = 2, Line = 4, StackedBar = 5 };
enum class GridLines : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
enum class SeriesFormat : uint8_t { Neither = 0, Lines = 1, Symbols = 2, Both = 3 };
enum class LabelAlignment : uint8_t { Center = 0, Right = 1, Below = 2, Left = 3, Above = 4 };
enum class Axis : uint8_t { X, Y };

inline constexpr int kSeriesCount = graph_field::kSeriesCount;   // A .. F
inline constexpr uint8_t kColourOn = 0xFF;
inline constexpr uint8_t kManualScale = 0xFF;
inline constexpr uint16_t kMaxSkipFactor = 2048;

// The record's 13 ranges: X, the data ranges A-F, their data-label ranges.
inline constexpr int kXRange = 0;
constexpr int data_range_index(int series) { return 1 + series; }
constexpr int label_range_index(int series) { return 1 + kSeriesCount + series; }

// The four titles in record order.
enum class Title : uint8_t { First, Second, XAxis, YAxis };

// A decoded scale of one axis.
struct ScaleSetting {
    bool manual = false;
    double lower = 0;
    double upper = 0;
    uint8_t format = 0;
};

CellRange graph_range(const GraphRecord& g, int index);
void set_graph_range(GraphRecord& g, int index, const CellRange& range);

GraphType graph_type(const GraphRecord& g);
GridLines graph_grid(const GraphRecord& g);
bool graph_in_colour(const GraphRecord& g);
SeriesFormat series_format(const GraphRecord& g, int series);
LabelAlignment label_alignment(const GraphRecord& g, int series);
ScaleSetting graph_scale(const GraphRecord& g, Axis axis);
uint16_t skip_factor(const GraphRecord& g);

std::string_view title_text(const GraphRecord& g, Title title);
std::string_view legend_text(const GraphRecord& g, int series);

void set_graph_type(GraphRecord& g, GraphType type);
void set_graph_grid(GraphRecord& g, GridLines grid);
void set_graph_colour(GraphRecord& g, bool colour);
void set_series_format(GraphRecord& g, int series, SeriesFormat format);
void set_label_alignment(GraphRecord& g, int series, LabelAlignment alignment);
void set_scale_mode(GraphRecord& g, Axis axis, bool manual);
void set_scale_limit(GraphRecord& g, Axis axis, bool upper, double limit);
void set_scale_format(GraphRecord& g, Axis axis, uint8_t format);
void set_skip_factor(GraphRecord& g, uint16_t skip);
// Texts are cut to fit their fields.
void set_title_text(GraphRecord& g, Title title, std::string_view text);
void set_legend_text(GraphRecord& g, int series, std::string_view text);

// The text a field holds, as the text prompts edit it (NUL-terminated).
char* title_field(GraphRecord& g, Title title);
char* legend_field(GraphRecord& g, int series);

inline GraphRecord& current_graph() { return g_worksheet_settings.graph; }

// Named graphs, kept in name order. Create overwrites a graph of the same
// name; use and delete report "Range name does not exist" when it is not there.
void create_named_graph(std::string_view name);
void use_named_graph(std::string_view name);
void delete_named_graph(std::string_view name);
void reset_named_graphs();

}  // namespace clc
