#include "sheet/worksheet_settings.h"

#include <algorithm>

#include "frame/error.h"

namespace clc {

WorksheetSettings g_worksheet_settings;

namespace {

// Reset values of the graph record's fields that are not zero.
constexpr uint8_t kLineGraph = 4;
constexpr uint8_t kLinesAndSymbols = 3;
constexpr uint8_t kGeneralFormat = 0x71;

void put_word(GraphRecord& g, int at, uint16_t word) {
    g[at] = static_cast<uint8_t>(word);
    g[at + 1] = static_cast<uint8_t>(word >> 8);
}

// Names sort as unsigned bytes; the NUL padding puts a name before its
// longer continuations.
bool name_less(const NameField& a, const NameField& b) {
    return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

template <class Entry>
void insert_named(std::vector<Entry>& list, const Entry& entry) {
    auto at = std::ranges::lower_bound(list, entry.name, name_less, &Entry::name);
    if (at != list.end() && at->name == entry.name) report_error(Err::RangeNameExists);
    list.insert(at, entry);
}

}  // namespace

GraphRecord reset_graph_record() {
    using namespace graph_field;
    GraphRecord g{};
    for (int r = 0; r < kRangeCount; ++r) {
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
    for (int t = 0; t < kTitleCount; ++t) g[kTitles + t * kTitleBytes + kTitleBytes - 1] = 0;
    for (int s = 0; s < kSeriesCount; ++s) g[kLegends + s * kLegendBytes + kLegendBytes - 1] = 0;
}

void reset_worksheet_settings(const PrintMargins& margins, const SetupField& setup) {
    g_worksheet_settings = {};
    g_worksheet_settings.graph = reset_graph_record();
    g_worksheet_settings.print.margins = margins;
    g_worksheet_settings.print.setup = setup;
}

NameField name_field(std::string_view text) {
    NameField field{};
    const size_t n = std::min<size_t>({text.size(), text.find('\0'), kMaxNameLength});
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        field[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return field;
}

void add_range_name(const NameField& name, const CellRange& range) {
    insert_named(g_worksheet_settings.range_names, RangeName{name, range});
}

void add_named_graph(const NameField& name, const GraphRecord& settings) {
    insert_named(g_worksheet_settings.named_graphs, NamedGraph{name, settings});
}

}  // namespace clc
