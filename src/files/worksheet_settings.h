// The worksheet settings that travel in its file and that no command module
// keeps yet: range names, named graphs, the current graph, the print
// settings and the data commands' ranges. They are held in their record
// forms, so a worksheet keeps them from Retrieve to Save unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sheet/cell_ref.h"

namespace clc {

inline constexpr int kNameFieldBytes = 16;     // 15 characters and a NUL
inline constexpr int kMaxNameLength = kNameFieldBytes - 1;
inline constexpr int kGraphRecordBytes = 437;
inline constexpr int kSetupFieldBytes = 40;    // 39 characters and a NUL
inline constexpr int kHeadingFieldBytes = 242; // header and footer lines

using NameField = std::array<char, kNameFieldBytes>;
using GraphRecord = std::array<uint8_t, kGraphRecordBytes>;

struct RangeName {
    NameField name{};
    CellRange range;
};

struct NamedGraph {
    NameField name{};
    GraphRecord settings{};
};

struct PrintMargins {
    uint16_t left = 0;
    uint16_t right = 0;
    uint16_t page_length = 0;
    uint16_t top = 0;
    uint16_t bottom = 0;
};

struct PrintSettings {
    CellRange range;
    CellRange border_rows;
    CellRange border_columns;
    uint8_t output_form = 0;   // 0 formatted, 0xFF unformatted
    PrintMargins margins;
    std::array<char, kSetupFieldBytes> setup{};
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
    std::vector<RangeName> range_names;     // in name order
    std::vector<NamedGraph> named_graphs;   // in name order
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

// The settings of a new worksheet; the print margins and setup string are
// the configured defaults.
void reset_worksheet_settings();

// A graph record with its reset values.
GraphRecord reset_graph_record();
// Forces the record's text fields to end within their bytes.
void terminate_graph_texts(GraphRecord& graph);

// The name as stored: up to 15 characters, upper-cased, NUL padded.
NameField name_field(std::string_view text);

// In name order; an existing name is "Range name already exists".
void add_range_name(const NameField& name, const CellRange& range);
void add_named_graph(const NameField& name, const GraphRecord& settings);

}  // namespace clc
