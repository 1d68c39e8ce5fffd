/*
 * Redirects references that cover one range exactly to another range. The rename rule decodes each
 * word pair against its origin, compares the target with the old corners and writes the new corner
 * back in the word's own form. The reference walker supplies the pairs when a name that already
 * has a range is redefined.
 */
#include "sheet/range_rename.h"

#include "sheet/name_list.h"
#include "sheet/reference_words.h"

namespace clc {
namespace {

bool is_single(const CellRange& r) { return r.first() == r.last(); }

// The pair made to point at `to`, each word keeping its kind.
void point_pair_at(WordPair pair, CellRef to, CellRef origin) {
    pair.set_column(is_relative(pair.column()) ? typed_relative_word(to.col, origin.col) : to.col);
    pair.set_row(is_relative(pair.row()) ? typed_relative_word(to.row, origin.row) : to.row);
}

CellRef target(WordPair pair, CellRef origin) { return decode_cell(pair.column(), pair.row(), origin); }

}  // namespace

ReferenceRule rename_rule(const CellRange& old_range, const CellRange& new_range) {
    const bool cells = is_single(old_range) && is_single(new_range);
    return [old_range, new_range, cells](WordPair pair, CellRef origin, PairKind kind) {
        switch (kind) {
        case PairKind::SingleCell:
            if (cells && target(pair, origin) == old_range.first()) point_pair_at(pair, new_range.first(), origin);
            break;
        case PairKind::FirstCorner: {
            WordPair last = pair.following();
            // The walker has tested only the first corner, so a destroyed last corner must be
            // caught here before it is decoded into some cell.
            if (last.column() == kDestroyedWord) break;
            if (target(pair, origin) != old_range.first() || target(last, origin) != old_range.last()) break;
            point_pair_at(pair, new_range.first(), origin);
            point_pair_at(last, new_range.last(), origin);
            break;
        }
        case PairKind::LastCorner: break;   // taken with its first corner
        }
    };
}

void redefine_range_name(Location entry, const CellRange& new_range) {
    const CellRange old_range = name_range(entry);
    // The walker skips a column word of kUnsetColumn, so an undefined entry has to be written
    // directly.
    if (!old_range.is_set())
        set_name_range(entry, new_range);
    else
        adjust_references(rename_rule(old_range, new_range));
}

}  // namespace clc
