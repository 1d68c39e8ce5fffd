// Looking up the range-name list of the worksheet settings. Formulas never
// hold names: the compiler replaces a name by its range, and the unparser
// shows a name where a reference covers exactly a named range.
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

// The name that starts text (in either case), the first in name order that
// ends where the context allows.
std::optional<NameMatch> find_range_name(const char* text, TextContext context);

// The alphabetically first name whose range equals range (corners in order)
// exactly; nullptr when there is none.
const char* name_of_range(const CellRange& range);

}  // namespace clc
