// How formulas reach the range-name list. Formulas never hold names: the
// compiler replaces a name by its range, and the unparser shows a name where
// a reference covers exactly a named range. Until a name list is installed
// here, no text is a name.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "sheet/cell_ref.h"

namespace clc {

// Where a name may end: at a range prompt only the end of the text; in a
// formula also before one of kFormulaNameEnds.
enum class TextContext : uint8_t { Formula, Prompt };
inline constexpr std::string_view kFormulaNameEnds = ",)+-*/^#<>=";

struct NameMatch {
    CellRange range;   // absolute, as stored in the list; may be undefined
    const char* end;   // the text after the name
};

struct RangeNameHooks {
    // The name that starts text, found in the list as the context allows.
    std::optional<NameMatch> (*find_name)(const char* text, TextContext context) = nullptr;
    // The alphabetically first name whose range equals range (corners in
    // order) exactly; nullptr when there is none.
    const char* (*name_of_range)(const CellRange& range) = nullptr;
};

extern RangeNameHooks g_range_name_hooks;

}  // namespace clc
