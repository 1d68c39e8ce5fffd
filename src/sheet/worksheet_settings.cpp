/*
 * Holds the one global set of worksheet settings and builds its reset state: cleared first, then
 * given a fresh graph record, margins and setup string.
 */
#include "sheet/worksheet_settings.h"

#include <algorithm>

#include "platform/code_page_437.h"


namespace clc {

WorksheetSettings g_worksheet_settings;

namespace {

// Reset values of the graph record's fields that are not zero.
constexpr uint8_t kLineGraph = 4;
constexpr uint8_t kLinesAndSymbols = 3;
constexpr uint8_t kGeneralFormat = 0x71;

// Stores the low byte first whatever the host's byte order, so 1 becomes the bytes 1, 0.
void put_word(GraphRecord& g, int at, uint16_t word) {
    g[at] = static_cast<uint8_t>(word);
    g[at + 1] = static_cast<uint8_t>(word >> 8);
}

}  // namespace

GraphRecord reset_graph_record() {
    using namespace graph_field;
    GraphRecord g{};
    for (int r = 0; r < kRangeCount; ++r) {
        // Column words sit at bytes 0 and 4 of a range; the last range starts at 96, so they land
        // at 96 and 100.
        put_word(g, kRanges + r * kRangeBytes, kUnsetColumn);
        put_word(g, kRanges + r * kRangeBytes + 4, kUnsetColumn);
    }
    g[kType] = kLineGraph;
    std::fill_n(g.begin() + kSeriesFormats, kSeriesCount, kLinesAndSymbols);
    g[kScaleFormats] = kGeneralFormat;
    g[kScaleFormats + 1] = kGeneralFormat;
    put_word(g, kSkipFactor, 1);
    return g;
}

void terminate_graph_texts(GraphRecord& g) {
    using namespace graph_field;
    // Overwrites the last byte of each field: title 3 ends at 153 + 120 + 39 = 312, just before
    // the legends.
    for (int t = 0; t < kTitleCount; ++t) g[kTitles + t * kTitleBytes + kTitleBytes - 1] = 0;
    for (int s = 0; s < kSeriesCount; ++s) g[kLegends + s * kLegendBytes + kLegendBytes - 1] = 0;
}

void reset_worksheet_settings(const PrintMargins& margins, const SetupField& setup) {
    // Clears everything first, so the arguments must not refer into g_worksheet_settings.
    g_worksheet_settings = {};
    g_worksheet_settings.graph = reset_graph_record();
    g_worksheet_settings.print.margins = margins;
    g_worksheet_settings.print.setup = setup;
}

NameField name_field(std::string_view text) {
    NameField field{};
    // Without a NUL, find gives npos and the other limits decide; stopping at 15 keeps the final
    // byte NUL.
    const size_t n = std::min<size_t>({text.size(), text.find('\0'), kMaxNameLength});
    for (size_t i = 0; i < n; ++i) field[i] = upper_case(text[i]);
    return field;
}

}  // namespace clc
