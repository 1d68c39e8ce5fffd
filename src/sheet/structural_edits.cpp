/*
 * Copies, erases, moves, inserts and deletes blocks of cells. A copy passes each content block
 * through one shared buffer and leaves relative words as they are. Insert and delete are built on
 * the block move: they shift the lines behind the edit without adjustment and run their own
 * reference rule, insert after the slots have moved, delete before. That order matters, because
 * each rule takes a formula's own cell as origin and expects it in its new or old place
 * accordingly.
 */
#include "sheet/structural_edits.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/error.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/reference_walker.h"
#include "sheet/reference_words.h"

namespace clc {
namespace {

std::array<uint8_t, kCopyStagingBytes> g_staging;

CellRef cell(int col, int row) { return {uint16_t(col), uint16_t(row)}; }

// Cells off the sheet cannot be made.
void ensure_on_sheet(int col, int row) {
    if (col >= kColumns || row >= kRows) report_error(Err::WorksheetFull);
    ensure_cell(cell(col, row));
}

// Both words are set even when an edit concerns only rows, since the walker recognises a destroyed
// pair by its column word.
void destroy(WordPair pair) {
    pair.set_column(kDestroyedWord);
    pair.set_row(kDestroyedWord);
}

// --- Copy ------------------------------------------------------------------------------

void copy_cell(CellRef from, CellRef to, bool values_only, EvaluateCopied evaluate) {
    const Cell source = get_cell(from);
    if (source.type == CellType::Blank || source.type == CellType::Integer) {
        CellSlot slot = new_cell(to, source.type, 0);
        slot.format = source.format;
        slot.content = uint16_t(source.integer);
        put_slot(to, slot);
        return;
    }
    CellType type = source.type;
    uint16_t size = std::min(content_block_size(type, source.block), kCopyStagingBytes);
    std::memcpy(g_staging.data(), memory_at(source.block), size);
    if (type == CellType::Label) g_staging[size - 1] = 0;
    // A formula block begins with its value laid out as in a number block, so keeping only those
    // first bytes turns the copy into a number.
    if (type == CellType::Formula && values_only) {
        type = CellType::Number;
        size = kNumberBlockBytes;
    }
    CellSlot slot = new_cell(to, type, size);
    slot.format = source.format;
    put_slot(to, slot);
    std::memcpy(memory_at(slot.block()), g_staging.data(), size);
    if (type != CellType::Formula) return;
    // The copied bytes still hold the source's own cell, from which relative words would be
    // decoded.
    set_formula_own_cell(slot.block(), to);
    append_formula(slot.block());
    request_recalculation(true);
    if (evaluate && !g_program.auto_recalc) evaluate(slot.block());
}

// --- Move ------------------------------------------------------------------------------

struct Block {
    int first_col, first_row, last_col, last_row;
    bool contains(int col, int row) const {
        return col >= first_col && col <= last_col && row >= first_row && row <= last_row;
    }
    bool contains(CellRef c) const { return contains(c.col, c.row); }
};

Block block_of(const CellRange& r) { return {r.first_col, r.first_row, r.last_col, r.last_row}; }

// A word that points into the moved block follows it; a relative word
// changes only when one of its origin and its target moved.
uint16_t moved_word(uint16_t word, int target, int own, bool target_moved, bool own_moved, int shift, int size) {
    if (!is_relative(word)) return target_moved ? uint16_t((target + shift) & (size - 1)) : word;
    if (target_moved == own_moved) return word;
    // Example: a formula in column 2 refers to column 0 with the word 0xBFFE. If only the target
    // moves, by 3, the distance becomes 3 - 2 and the word 0x8001.
    return typed_relative_word(target + (target_moved ? shift : 0), own + (own_moved ? shift : 0));
}

ReferenceRule move_rule(const Block& s, const Block& d, int dc, int dr) {
    // Each corner of a range is judged alone, so a range with one corner in the block stretches or
    // shrinks.
    return [=](WordPair pair, CellRef origin, PairKind) {
        const CellRef target = decode_cell(pair.column(), pair.row(), origin);
        const bool target_moved = s.contains(target);
        // A target in both blocks counts as moved; only destination cells outside the source are
        // overwritten.
        if (!target_moved && d.contains(target)) return destroy(pair);
        const bool own_moved = s.contains(origin);
        pair.set_column(moved_word(pair.column(), target.col, origin.col, target_moved, own_moved, dc, kColumns));
        pair.set_row(moved_word(pair.row(), target.row, origin.row, target_moved, own_moved, dr, kRows));
    };
}

// Each slot moves before its destination is overwritten: away from the
// direction of the move first.
void move_slots(const Block& s, int dc, int dr) {
    // Moving rows 3 to 5 down by one takes 5, 4, 3, so row 5 is read before row 4 lands on it.
    const int row_step = dr <= 0 ? 1 : -1;
    const int col_step = dc <= 0 ? 1 : -1;
    for (int r = row_step > 0 ? s.first_row : s.last_row; s.contains(s.first_col, r); r += row_step)
        for (int c = col_step > 0 ? s.first_col : s.last_col; s.contains(c, r); c += col_step) {
            // Where no slot is found the fresh one is still written, so nothing stale stays at the
            // destination.
            CellSlot slot = kFreshSlot;
            if (get_slot(cell(c, r), slot)) put_slot(cell(c, r), kFreshSlot);
            put_slot(cell(c + dc, r + dr), slot);
        }
}

// --- Insert and delete -----------------------------------------------------------------

enum class Axis : uint8_t { Columns, Rows };

struct Lines {
    Axis axis;
    int first;
    int last;
    int count() const { return last - first + 1; }
    int limit() const { return axis == Axis::Columns ? kColumns : kRows; }
};

Lines lines_of(const CellRange& r, Axis axis) {
    return axis == Axis::Columns ? Lines{axis, r.first_col, r.last_col} : Lines{axis, r.first_row, r.last_row};
}

int line_of(CellRef c, Axis axis) { return axis == Axis::Columns ? c.col : c.row; }
int table_lines(Axis axis) { return axis == Axis::Columns ? table_columns() : table_rows(); }

uint16_t word_of(WordPair pair, Axis axis) { return axis == Axis::Columns ? pair.column() : pair.row(); }
void set_word_of(WordPair pair, Axis axis, uint16_t word) {
    axis == Axis::Columns ? pair.set_column(word) : pair.set_row(word);
}
int decode_line(uint16_t word, int own, Axis axis) {
    return axis == Axis::Columns ? decode_column(word, uint16_t(own)) : decode_row(word, uint16_t(own));
}

// The whole table from line `from` on, along the axis.
CellRange lines_from(Axis axis, int from, int to) {
    const uint16_t last_col = uint16_t(table_columns() - 1), last_row = uint16_t(table_rows() - 1);
    return axis == Axis::Columns ? CellRange{uint16_t(from), 0, uint16_t(to), last_row}
                                 : CellRange{0, uint16_t(from), last_col, uint16_t(to)};
}
CellRef line_start(Axis axis, int line) { return axis == Axis::Columns ? cell(line, 0) : cell(0, line); }

// Runs after the slots moved: an own line past the inserted ones has moved.
ReferenceRule insert_rule(Lines in) {
    return [=](WordPair pair, CellRef origin, PairKind) {
        const int n = in.count();
        int own = line_of(origin, in.axis);
        // Example: two lines go in at 3 and a formula has moved from 4 to 6. Its distance -3 is
        // read from 4 and gives target 1; written back from 6 it becomes -5.
        if (own >= in.first + n) own -= n;
        const uint16_t word = word_of(pair, in.axis);
        const int target = decode_line(word, own, in.axis);
        if (target >= in.first && target + n >= in.limit()) return destroy(pair);
        auto placed = [&](int x) { return x < in.first ? x : x + n; };
        set_word_of(pair, in.axis,
                    is_relative(word) ? typed_relative_word(placed(target), placed(own)) : uint16_t(placed(target)));
    };
}

// Runs before the slots move; no formula remains in the deleted lines.
ReferenceRule delete_rule(Lines del) {
    return [=](WordPair pair, CellRef origin, PairKind) {
        const int own = line_of(origin, del.axis);
        const uint16_t word = word_of(pair, del.axis);
        const int target = decode_line(word, own, del.axis);
        if (target >= del.first && target <= del.last) return destroy(pair);
        auto placed = [&](int x) { return x > del.last ? x - del.count() : x; };
        set_word_of(pair, del.axis,
                    is_relative(word) ? typed_relative_word(placed(target), placed(own)) : uint16_t(placed(target)));
    };
}

void insert_lines(Lines in) {
    const int table = table_lines(in.axis);
    // The move comes first because insert_rule expects own cells already moved, and because a lack
    // of room must stop the edit before references change. An insertion past the table has no
    // slots to move.
    if (in.first < table) move_block(lines_from(in.axis, in.first, table - 1), line_start(in.axis, in.last + 1), false);
    adjust_references(insert_rule(in));
}

void delete_lines(Lines del) {
    // Erasing first lets a protected cell stop the deletion before references are touched, and
    // leaves no formula whose own line is deleted.
    erase_range(lines_from(del.axis, del.first, del.last));
    adjust_references(delete_rule(del));
    const int table = table_lines(del.axis);
    if (del.first < table)
        move_block(lines_from(del.axis, del.last + 1, table - 1 + del.count()), line_start(del.axis, del.first), false);
}

}  // namespace

void erase_range(const CellRange& range) {
    for_each_cell(range, CellOrder::Columnwise, [](CellRef at, const Cell&) { erase_cell(at); });
}

void copy_range(const CellRange& from, const CellRange& to, bool values_only, EvaluateCopied evaluate) {
    request_recalculation(false);
    CellRange anchors = to;
    // Copying A1:A3 to C1:E1 keeps the anchors C1, D1 and E1, each receiving three rows; a source
    // of several columns keeps only the first anchor column.
    if (from.last_col != from.first_col) anchors.last_col = anchors.first_col;
    if (from.last_row != from.first_row) anchors.last_row = anchors.first_row;
    for (int ac = anchors.first_col; ac <= anchors.last_col; ++ac)
        for (int ar = anchors.first_row; ar <= anchors.last_row; ++ar)
            for (int fc = from.first_col; fc <= from.last_col; ++fc)
                for (int fr = from.first_row; fr <= from.last_row; ++fr) {
                    const int tc = ac + fc - from.first_col, tr = ar + fr - from.first_row;
                    if (tc >= kColumns || tr >= kRows) report_error(Err::WorksheetFull);
                    copy_cell(cell(fc, fr), cell(tc, tr), values_only, evaluate);
                }
}

void move_block(const CellRange& from, CellRef to, bool adjust) {
    const int dc = to.col - from.first_col, dr = to.row - from.first_row;
    if (dc == 0 && dr == 0) return;
    const Block s = block_of(from);
    const Block d{to.col, to.row, s.last_col + dc, s.last_row + dr};
    // Asking for the far corner first brings out a lack of room before anything is erased.
    ensure_on_sheet(d.last_col, d.last_row);
    request_recalculation(false);

    const CellRange destination{to.col, to.row, uint16_t(d.last_col), uint16_t(d.last_row)};
    // Source cells inside the destination are spared, as they are about to move. The others go
    // before the walk, so no rule meets a formula that is being overwritten.
    for_each_cell(destination, CellOrder::Columnwise, [&](CellRef at, const Cell&) {
        if (!s.contains(at)) erase_cell(at);
    });
    // move_rule compares own cells with the source block, so it has to run before slots and own
    // cells change.
    if (adjust) adjust_references(move_rule(s, d, dc, dr));
    move_slots(s, dc, dr);
    // Without its new own cell a moved formula would count relative words from the old place.
    for_each_cell(destination, CellOrder::Columnwise, [](CellRef at, const Cell& c) {
        if (c.type == CellType::Formula) set_formula_own_cell(c.block, at);
    });
}

void insert_columns(const CellRange& range) { insert_lines(lines_of(range, Axis::Columns)); }
void insert_rows(const CellRange& range) { insert_lines(lines_of(range, Axis::Rows)); }
void delete_columns(const CellRange& range) { delete_lines(lines_of(range, Axis::Columns)); }
void delete_rows(const CellRange& range) { delete_lines(lines_of(range, Axis::Rows)); }

}  // namespace clc
