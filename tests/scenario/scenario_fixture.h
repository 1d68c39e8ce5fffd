// Whole-program scenarios: the program from its sign-on box through the main
// loop, the menus and the prompts, driven by a key script. Expected screens
// are whole rows; expected cells are lines of the cell listing.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/screen_model.h"
#include "support/batch_test.h"

namespace clc::testing {

using test::BatchTest;
using test::kPastStartup;

// Whether the pointer or a menu highlight covers that screen cell.
inline bool highlighted(int column, int row) {
    return g_screen.cells[static_cast<size_t>(row * g_screen.columns + column)].highlight;
}

class ScenarioTest : public BatchTest {
protected:
    // Keys typed once the program is in READY; the last screen and the cells.
    std::string type(const std::string& keys, int columns = 80, int rows = 25) {
        return run(kPastStartup + keys, true, columns, rows);
    }

    // The listing line of one cell ("A1 label FF 'Hello"), or "" when the
    // cell is not listed.
    std::string cell(const std::string& out, const std::string& address) const {
        for (const std::string& line : listing(out))
            if (line.starts_with(address + " ")) return line;
        return {};
    }

    // The value of a formula cell as its 16 hex digits, or "" when the cell
    // holds no formula.
    std::string formula_value(const std::string& out, const std::string& address) const {
        const std::string line = cell(out, address);
        const std::string kind = address + " formula ";
        if (!line.starts_with(kind) || line.size() < kind.size() + 3 + 16) return {};
        return line.substr(kind.size() + 3, 16);
    }

    // Row 0 of a screen: the cell line, then the mode indicator at the right.
    std::string cell_line(const std::string& contents, const std::string& mode = "READY") const {
        std::string row = contents;
        row.resize(static_cast<size_t>(columns_ - 5), ' ');
        row += mode;
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }

    // A text at a column of an otherwise blank row.
    static std::string at(int column, const std::string& text) { return std::string(static_cast<size_t>(column), ' ') + text; }

    // The column-letter border of a window at screen column 4 whose columns
    // all have the same width.
    static std::string border(const std::vector<std::string>& names, int width) {
        std::string row;
        for (size_t i = 0; i < names.size(); ++i) {
            row.resize(4 + i * static_cast<size_t>(width) + static_cast<size_t>((width - 1) / 2), ' ');
            row += names[i];
        }
        return row;
    }

    // Beeps since the start, less the one of the start-up message.
    static int beeps() { return g_screen.beeps - 1; }
};

inline const std::vector<std::string> kColumnsAToH = {"A", "B", "C", "D", "E", "F", "G", "H"};

}  // namespace clc::testing
