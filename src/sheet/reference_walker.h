// The one walk over every stored reference of the worksheet, for the edits
// that move cells (move, insert, delete) and for renaming a range. A rule
// sees each word pair that is not destroyed and may rewrite it in place.
//
// Visited in this order: the formula list (each CELLREF, then each RANGEREF
// as first and last corner, with the record's own cell as origin), the
// range names, the current graph's and every named graph's ranges, the
// print range and both border ranges, the three data-table ranges, the
// query input, criterion and output ranges, the sort data range and its key
// cells, the fill range, the distribution ranges, and the cell a running
// macro reads from. Stored ranges are absolute with origin A1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "sheet/cell_ref.h"
#include "sheet/worksheet_memory.h"

namespace clc {

// A column word and the row word after it, little-endian, wherever they are
// kept (formula code, a name entry, a settings range).
class WordPair {
public:
    explicit WordPair(uint8_t* bytes) : bytes_(bytes) {}
    static WordPair of(CellRange& range, bool last) {
        return WordPair(reinterpret_cast<uint8_t*>(last ? &range.last_col : &range.first_col));
    }

    uint16_t column() const { return word(0); }
    uint16_t row() const { return word(2); }
    void set_column(uint16_t w) { set_word(0, w); }
    void set_row(uint16_t w) { set_word(2, w); }
    // The last corner, when this pair is a first corner.
    WordPair following() const { return WordPair(bytes_ + 4); }

private:
    uint16_t word(int at) const {
        uint16_t w;
        std::memcpy(&w, bytes_ + at, sizeof w);
        return w;
    }
    void set_word(int at, uint16_t w) { std::memcpy(bytes_ + at, &w, sizeof w); }
    uint8_t* bytes_;
};

static_assert(offsetof(CellRange, first_row) == 2 && offsetof(CellRange, last_col) == 4 &&
              offsetof(CellRange, last_row) == 6);

enum class PairKind : uint8_t { SingleCell, FirstCorner, LastCorner };

// Called with the pair, the origin its relative words count from, and its kind.
using ReferenceRule = std::function<void(WordPair pair, CellRef origin, PairKind kind)>;

// Applies the rule to every stored reference, in the order above.
void adjust_references(const ReferenceRule& rule);

// The rule on one formula record's word pairs, with its own cell as origin;
// asks for a recalculation with the list sorted again.
void adjust_formula_references(Location record, const ReferenceRule& rule);

// The rule on both corners of a stored range (absolute, origin A1); a
// destroyed corner is skipped.
void adjust_stored_range(WordPair first_corner, const ReferenceRule& rule);
inline void adjust_stored_range(CellRange& range, const ReferenceRule& rule) {
    adjust_stored_range(WordPair::of(range, false), rule);
}

// The cell the macro engine reads a macro from, so that edits made by the
// macro keep it on the same cell. It follows edits only while a macro is
// running or paused: whatever ended the macro (its end, an error, BREAK, a
// reset) leaves nothing for the walker.
void set_running_macro_cell(CellRef* cell);

}  // namespace clc
