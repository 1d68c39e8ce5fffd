// Range names and named graphs set up and read back in test terms.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "sheet/name_list.h"

namespace clc::test {

inline Location define_range_name(const char* name, const CellRange& range) {
    const Location entry = add_name(g_range_names, name);
    set_name_range(entry, range);
    return entry;
}

inline Location define_named_graph(const char* name, const GraphRecord& settings) {
    const Location entry = add_name(g_named_graphs, name);
    std::copy(settings.begin(), settings.end(), entry_data(entry));
    return entry;
}

struct NamedRange {
    std::string name;
    CellRange range;
    friend bool operator==(const NamedRange&, const NamedRange&) = default;
};

// The range-name list in list order.
inline std::vector<NamedRange> range_names() {
    std::vector<NamedRange> names;
    for (Location e : entries(g_range_names)) names.push_back({entry_name(e), name_range(e)});
    return names;
}

}  // namespace clc::test
