// The worksheet settings that travel in its file and that no command module
// keeps yet: the current graph, the print settings and the data commands'
// ranges (the range names and named graphs are the name lists). They are held in their record
// forms, so a worksheet keeps them from Retrieve to Save unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "sheet/cell_ref.h"

namespace clc {

inline constexpr int kNameFieldBytes = 16;     // 15 characters and a NUL
inline constexpr int kMaxNameLength = kNameFieldBytes - 1;
inline constexpr int kSetupFieldBytes = 40;    // 39 characters and a NUL
inline constexpr int kHeadingFieldBytes = 242; // header and footer lines

using NameField = std::array<char, kNameFieldBytes>;

// The graph settings record, byte-packed as the file holds it (a range is 8
// bytes, columns 0xFFFF when not set; texts end with a NUL):
//
//     0  13 ranges     X, A-F, the data-label ranges of A-F
//   104  1             graph type: 0 XY, 1 Bar, 2 Pie, 4 Line, 5 Stacked-Bar
//   105  1             grid: 0 none, 1 horizontal, 2 vertical, 3 both
//   106  1             colour: 0xFF Color, 0 B&W
//   107  6             format of A-F: 0 Neither, 1 Lines, 2 Symbols, 3 Both
//   113  6             data-label alignment of A-F
//   119  1 + 8 + 8     X scale: mode (0 automatic, 0xFF manual), lower, upper
//   136  1 + 8 + 8     Y scale
//   153  4 x 40        title lines 1 and 2, X-axis and Y-axis titles
//   313  6 x 20        legends of A-F
//   433  1 + 1         X and Y scale number formats
//   435  2             skip factor, 1..2048
namespace graph_field {
inline constexpr int kRanges = 0;
inline constexpr int kRangeCount = 13;
inline constexpr int kRangeBytes = 8;
inline constexpr int kType = 104;
inline constexpr int kGrid = 105;
inline constexpr int kColour = 106;
inline constexpr int kSeriesFormats = 107;
inline constexpr int kSeriesCount = 6;
inline constexpr int kLabelAlignments = 113;
inline constexpr int kXScale = 119;
inline constexpr int kScaleBytes = 17;
inline constexpr int kYScale = 136;
inline constexpr int kTitles = 153;
inline constexpr int kTitleCount = 4;
inline constexpr int kTitleBytes = 40;
inline constexpr int kLegends = 313;
inline constexpr int kLegendBytes = 20;
inline constexpr int kScaleFormats = 433;
inline constexpr int kSkipFactor = 435;
inline constexpr int kRecordBytes = 437;

static_assert(kRanges + kRangeCount * kRangeBytes == kType);
static_assert(kSeriesFormats + kSeriesCount == kLabelAlignments);
static_assert(kLabelAlignments + kSeriesCount == kXScale);
static_assert(kXScale + kScaleBytes == kYScale && kYScale + kScaleBytes == kTitles);
static_assert(kTitles + kTitleCount * kTitleBytes == kLegends);
static_assert(kLegends + kSeriesCount * kLegendBytes == kScaleFormats);
static_assert(kSkipFactor + 2 == kRecordBytes);
}  // namespace graph_field

inline constexpr int kGraphRecordBytes = graph_field::kRecordBytes;
using GraphRecord = std::array<uint8_t, kGraphRecordBytes>;
using SetupField = std::array<char, kSetupFieldBytes>;

struct PrintMargins {
    uint16_t left = 0;
    uint16_t right = 0;
    uint16_t page_length = 0;
    uint16_t top = 0;
    uint16_t bottom = 0;
};

// The values the prompts accept, for the worksheet's and the default margins.
inline constexpr uint16_t kMaxPageMargin = 240;   // left and right, in characters
inline constexpr uint16_t kMaxLineMargin = 10;    // top and bottom, in lines
inline constexpr uint16_t kMinPageLength = 20;
inline constexpr uint16_t kMaxPageLength = 100;

// The output form byte: headers, footers and page breaks, or none of them.
inline constexpr uint8_t kOutputFormatted = 0;
inline constexpr uint8_t kOutputUnformatted = 0xFF;

struct PrintSettings {
    CellRange range;
    CellRange border_rows;
    CellRange border_columns;
    uint8_t output_form = kOutputFormatted;
    PrintMargins margins;
    SetupField setup{};
    std::array<char, kHeadingFieldBytes> header{};
    std::array<char, kHeadingFieldBytes> footer{};
};

struct DataTableSettings {
    uint8_t kind = 0;   // 0 none, 1 one input cell, 2 two
    CellRange table;
    CellRange input_1;
    CellRange input_2;
};

struct QuerySettings {
    CellRange input;
    CellRange criterion;
    CellRange output;
    uint8_t last_query = 0;
};

// The fill values are kept as entered, for the next Fill to offer.
struct FillValues {
    double start = 0;
    double step = 1;
    double stop = 2047;
};

struct SortKey {
    CellRange key;
    uint8_t order = 0;
};

struct WorksheetSettings {
    GraphRecord graph{};
    PrintSettings print;
    DataTableSettings data_table;
    QuerySettings query;
    CellRange fill_range;
    FillValues fill;
    CellRange sort_range;
    SortKey primary_key;
    SortKey secondary_key;
    CellRange distribution_values;
    CellRange distribution_bins;
};

extern WorksheetSettings g_worksheet_settings;

// The settings of a new worksheet, with the configured print margins and
// setup string.
void reset_worksheet_settings(const PrintMargins& margins, const SetupField& setup);

// A graph record with its reset values.
GraphRecord reset_graph_record();
// Forces the record's text fields to end within their bytes.
void terminate_graph_texts(GraphRecord& graph);

// The name as stored: up to 15 characters, upper-cased, NUL padded.
NameField name_field(std::string_view text);

}  // namespace clc
