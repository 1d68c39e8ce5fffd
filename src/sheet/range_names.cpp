/*
 * Searches the settings' list of range names from the front, by leading text or by exact range, so
 * the list's order decides when several names fit.
 */
#include "sheet/range_names.h"

#include "sheet/worksheet_settings.h"

namespace clc {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool may_end_name(char c, TextContext context) {
    return c == '\0' || (context == TextContext::Formula && kFormulaNameEnds.find(c) != std::string_view::npos);
}

}  // namespace

std::optional<NameMatch> find_range_name(const char* text, TextContext context) {
    for (const RangeName& n : g_worksheet_settings.range_names) {
        int i = 0;
        while (i < kMaxNameLength && n.name[i] != '\0' && upper(text[i]) == n.name[i]) ++i;
        // An empty name never matches, and one of full length needs no terminator.
        if (i == 0 || (i < kMaxNameLength && n.name[i] != '\0')) continue;
        // With names AB and ABC, the text abc+1 passes over AB here, as c ends no name, and
        // matches ABC.
        if (may_end_name(text[i], context)) return NameMatch{n.range, text + i};
    }
    return std::nullopt;
}

const char* name_of_range(const CellRange& range) {
    for (const RangeName& n : g_worksheet_settings.range_names)
        if (n.range == range) return n.name.data();
    return nullptr;
}

}  // namespace clc
