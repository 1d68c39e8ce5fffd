// The settings commands on the harness: the menu fixture and helpers to read
// cells and screen fields.
#pragma once
#include <string>
#include <string_view>

#include "menu_fixture.h"
#include "support/cells.h"

namespace clc::test {

inline uint8_t format_of(std::string_view address) { return get_cell(cell_at(address)).format; }

class SettingsTest : public MenuTest {
protected:
    // Screen columns `from` .. `from + n - 1` of a row, blanks kept.
    static std::string field(int r, int from, int n) {
        std::string s = row(r);
        s.resize(static_cast<size_t>(kWidth), ' ');
        return s.substr(static_cast<size_t>(from), static_cast<size_t>(n));
    }

    // Row 0 without the indicators at its right end.
    static std::string cell_line() {
        std::string s = field(0, 0, kWidth - kIndicatorColumns);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    static constexpr int kIndicatorColumns = 9;   // CMD and the mode
};

}  // namespace clc::test
