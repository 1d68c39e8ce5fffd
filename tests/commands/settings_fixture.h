// The settings commands on the harness: the menu fixture with the
// recalculation settings of a fresh worksheet, and helpers to read cells
// and screen fields.
#pragma once
#include <string>
#include <string_view>

#include "formula/recalculation.h"
#include "menu_fixture.h"

namespace clc::test {

// "B12" -> column 1, row 11.
inline CellRef cell_at(std::string_view address) {
    int col = 0;
    size_t i = 0;
    while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z') col = col * 26 + (address[i++] - 'A' + 1);
    return {static_cast<uint16_t>(col - 1), static_cast<uint16_t>(std::stoi(std::string(address.substr(i))) - 1)};
}

inline uint8_t format_of(std::string_view address) { return get_cell(cell_at(address)).format; }

inline std::string label_at(std::string_view address) {
    Cell c = get_cell(cell_at(address));
    return c.type == CellType::Label ? std::string(label_text(c.block)) : std::string();
}

class SettingsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        reset_recalculation();
    }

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
