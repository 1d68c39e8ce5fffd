// Macros end to end: a worksheet file holding the macro labels and their
// range names, retrieved by the program on the harness, then the keys.
#pragma once
#include <cctype>
#include <string>
#include <vector>

#include "../scenario/scenario_fixture.h"
#include "sheet/cell_ref.h"

namespace clc::testing {

// A cell by address ("B12"): a label with its prefix ("'abc"), or a whole
// number ("5").
struct SheetCell {
    std::string address;
    std::string text;
};

// A range name and its cell or range ("A1", "A1..C2").
struct NamedRange {
    std::string name;
    std::string range;
};

class MacroTest : public ScenarioTest {
protected:
    // Writes the worksheet file NAME.WKS with only these cells and names.
    void write_sheet(const std::string& file, const std::vector<SheetCell>& labels, const std::vector<NamedRange>& names) {
        std::string bytes = record(0x00, u16(1028));
        for (const SheetCell& l : labels) {
            const CellRef cell_at = parse(l.address);
            const std::string prefix = std::string(1, '\xFF') + u16(cell_at.col) + u16(cell_at.row);
            if (std::isdigit(static_cast<unsigned char>(l.text[0])))
                bytes += record(0x0D, prefix + u16(static_cast<uint16_t>(std::stoi(l.text))));
            else
                bytes += record(0x0F, prefix + l.text + '\0');
        }
        for (const NamedRange& n : names) {
            const size_t dots = n.range.find("..");
            const CellRef first = parse(n.range.substr(0, dots));
            const CellRef last = dots == std::string::npos ? first : parse(n.range.substr(dots + 2));
            std::string field = n.name;
            field.resize(16, '\0');
            bytes += record(0x0B, field + u16(first.col) + u16(first.row) + u16(last.col) + u16(last.row));
        }
        bytes += record(0x01, "");
        dir_.write(file + ".WKS", bytes);
    }

    // The macros of MACROS.WKS, retrieved; then the keys. The last screen and
    // the cells.
    std::string run_macros(const std::vector<SheetCell>& labels, const std::vector<NamedRange>& names,
                           const std::string& keys) {
        write_sheet("MACROS", labels, names);
        return type("/FRmacros~" + keys);
    }

    std::string message(const std::string& out) const { return screen_row(out, rows_ - 1); }

    // The CMD/SST indicator field of row 0 ("CMD", "SST" or blank).
    std::string command_indicator(const std::string& out) const {
        std::string field = screen_row(out, 0).substr(static_cast<size_t>(columns_ - 9), 3);
        return field == "   " ? "" : field;
    }

private:
    static std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
    static std::string record(uint16_t type, const std::string& data) {
        return u16(type) + u16(static_cast<uint16_t>(data.size())) + data;
    }
    static CellRef parse(const std::string& address) {
        CellRef at;
        size_t i = 0;
        int col = 0;
        for (; i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])); ++i) col = col * 26 + (address[i] - 'A' + 1);
        at.col = static_cast<uint16_t>(col - 1);
        at.row = static_cast<uint16_t>(std::stoi(address.substr(i)) - 1);
        return at;
    }
};

}  // namespace clc::testing
