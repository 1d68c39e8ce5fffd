// The sheets the benchmarks measure, shared with the test that holds their
// recalculated cells to fixed digests: a faster path must give the same bits.
#pragma once
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formula/cell_address.h"
#include "formula/compiler.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_dump.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "sheet/opcodes.h"
#include "sheet/reference_words.h"

namespace clc::sheets {

inline void fresh_sheet() {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_recalculation();
    reset_number_stack();
}

// The sheets are built from formulas that compile.
inline Location enter_formula(CellRef cell, const std::string& text) {
    const CompileResult r = compile_formula(text.c_str(), cell);
    if (!r.ok) throw std::invalid_argument("does not compile: " + text);
    return store_formula(cell, g_compile_buffer.data(), r.length);
}

inline void enter_number(CellRef cell, double value) {
    push_double(value);
    store_number(cell);
}

inline std::string range_text(CellRange r) { return cell_name(r.first()) + ".." + cell_name(r.last()); }

// A chain down ten columns, each link the one before it plus 1, entered from
// the last to the first, so that the list starts in the reverse of natural
// order.
inline constexpr int kChainColumns = 10;
inline constexpr int kChainRows = 2000;
inline constexpr int kChainLength = kChainColumns * kChainRows;

inline CellRef chain_cell(int k) { return {uint16_t(k / kChainRows), uint16_t(k % kChainRows)}; }

inline std::vector<Location> build_chain(int length = kChainLength) {
    fresh_sheet();
    std::vector<Location> records(length);
    for (int k = length - 1; k >= 0; --k)
        records[k] = enter_formula(chain_cell(k), k == 0 ? "1+0" : cell_name(chain_cell(k - 1)) + "+1");
    return records;
}

// 2,000 @SUM formulas over 50-cell ranges of 20,000 numbers.
inline constexpr int kSums = 2000;
inline constexpr int kSumCells = 50;

inline void build_sums() {
    constexpr int kDataColumns = 10;
    constexpr int kDataRows = kSums;
    fresh_sheet();
    for (uint16_t col = 0; col < kDataColumns; ++col)
        for (uint16_t row = 0; row < kDataRows; ++row) enter_number({col, row}, col * 0.5 + row);
    for (int k = 0; k < kSums; ++k) {
        const uint16_t col = uint16_t(k % kDataColumns);
        const uint16_t first = uint16_t(k / kDataColumns * 5 % (kDataRows - kSumCells));
        const CellRange r{col, first, col, uint16_t(first + kSumCells - 1)};
        const CellRef cell{uint16_t(kDataColumns + 2 + k / 1000), uint16_t(k % 1000)};
        enter_formula(cell, "@SUM(" + range_text(r) + ")");
    }
}

// One @SUM over a block of 40,000 cells (20 columns of 2,000), Integer and Number cells mixed in
// runs, with a few blanks and labels.
inline constexpr uint16_t kBlockColumns = 20;
inline constexpr uint16_t kBlockRows = 2000;
inline constexpr int kBlockCells = kBlockColumns * kBlockRows;

inline void build_block_sum() {
    fresh_sheet();
    for (uint16_t col = 0; col < kBlockColumns; ++col)
        for (uint16_t row = 0; row < kBlockRows; ++row) {
            const int k = col * kBlockRows + row;
            if (k % 997 == 0) continue;
            if (k % 499 == 0)
                store_label({col, row}, "'x");
            else if (k / 64 % 3 == 0)
                enter_number({col, row}, k * 0.37 - 3000);
            else
                enter_number({col, row}, (k * 7919) % 65535 - 32767);
        }
    enter_formula({kBlockColumns + 1, 0}, "@SUM(" + range_text({0, 0, kBlockColumns - 1, kBlockRows - 1}) + ")");
}

// Formulas until the worksheet memory is nearly full: chains down each
// column with a ten-cell @SUM every tenth row. Returns their number.
inline int build_full_memory() {
    fresh_sheet();
    constexpr uint32_t kReserve = 16 * 1024;
    int formulas = 0;
    for (uint16_t col = 0; col < kColumns && free_gap_size() > kReserve; ++col)
        for (uint16_t row = 0; row < kRows && free_gap_size() > kReserve; ++row, ++formulas) {
            const CellRef cell{col, row};
            if (row == 0)
                enter_formula(cell, col == 0 ? "1+0" : cell_name({uint16_t(col - 1), 0}) + "+1");
            else if (row % 10 == 0)
                enter_formula(cell, "@SUM(" + range_text({col, uint16_t(row - 10), col, uint16_t(row - 1)}) + ")");
            else
                enter_formula(cell, cell_name({col, uint16_t(row - 1)}) + "*1.0001");
        }
    return formulas;
}

// Every list, database and lookup function over ranges of mixed cells: large
// and small numbers, Integer cells near their limits, labels, blanks, ERR and
// NA, ranges that run past the table, and a cycle.
inline void build_list_functions() {
    fresh_sheet();
    const char* const kColumnA[] = {"32767", "-32767", "1E300", "-1E300", "0.1", "'label", "", "3",
                                    "1E-300", "2.5", "-7", "123456789", "", "4", "0.3333333", "9"};
    for (uint16_t row = 0; row < 16; ++row) {
        const std::string text = kColumnA[row];
        if (text.empty()) continue;
        if (text[0] == '\'')
            store_label({0, row}, text);
        else
            enter_number({0, row}, std::stod(text));
        enter_number({1, row}, row % 4 == 0 ? 1 : row);   // the database's key field
        enter_number({2, row}, (row * 37) % 11 - 5.5);
    }
    for (uint16_t row = 0; row < 2000; ++row) enter_number({3, row}, (row * 31) % 201 - 100);
    enter_formula({4, 0}, "@ERR");
    enter_formula({4, 1}, "@NA");
    // The criterion range: the key field's title and a condition under it.
    store_label({6, 0}, "'key");
    store_label({1, 0}, "'key");
    enter_number({6, 1}, 1);

    const char* const kFunctions[] = {"@SUM", "@AVG", "@COUNT", "@MIN", "@MAX", "@VAR", "@STD"};
    const char* const kRanges[] = {"A1..A16", "A16..A1", "A1..C16", "D1..D2000", "A1..Z2048",
                                   "D1..D2000,A1..A16,7,-2.5", "E1..E2", "E2"};
    uint16_t row = 0;
    for (const char* f : kFunctions)
        for (const char* r : kRanges) enter_formula({8, row++}, std::string(f) + "(" + r + ")");
    for (const char* f : {"@DSUM", "@DAVG", "@DCOUNT", "@DMIN", "@DMAX", "@DVAR", "@DSTD"})
        for (const char* offset : {"0", "2"}) enter_formula({8, row++}, std::string(f) + "(A1..C16," + offset + ",G1..G2)");
    for (const char* x : {"-32767-1", "-32767", "0", "3", "2.5", "9", "1E99*1E99"}) {
        enter_formula({8, row++}, std::string("@VLOOKUP(") + x + ",A1..C16,2)");
        enter_formula({8, row++}, std::string("@HLOOKUP(") + x + ",A1..P3,1)");
    }
    enter_formula({9, 0}, "+J2+1");
    enter_formula({9, 1}, "@SUM(J1..J3)");
    enter_formula({9, 2}, "+I5*2");
}

// Most of the worksheet memory in numbers, labels and formulas (+A(r)*2,
// a relative reference two columns to the left), for saving and retrieving.
inline constexpr uint16_t kFileSheetColumns = 21;   // number, label, formula, seven times
inline constexpr uint16_t kFileSheetRows = 2048;

inline void build_file_sheet() {
    fresh_sheet();
    const uint16_t col = typed_relative_word(0, 2);
    const uint16_t row = typed_relative_word(0, 0);
    const uint8_t code[] = {uint8_t(Op::CELLREF), uint8_t(col), uint8_t(col >> 8), uint8_t(row), uint8_t(row >> 8),
                            uint8_t(Op::CONST16), 2, 0, uint8_t(Op::MUL), uint8_t(Op::END)};
    ensure_cell({kFileSheetColumns - 1, kFileSheetRows - 1});
    for (uint16_t r = 0; r < kFileSheetRows; ++r)
        for (uint16_t c = 0; c < kFileSheetColumns; c += 3) {
            enter_number({c, r}, r + c / 7.0);
            store_label({uint16_t(c + 1), r}, "'Item no. " + std::to_string(r));
            store_formula({uint16_t(c + 2), r}, code, sizeof code);
        }
}

inline uint64_t digest(std::string_view bytes) {
    uint64_t h = 0xCBF29CE484222325;   // 64-bit FNV-1a
    for (const unsigned char c : bytes) h = (h ^ c) * 0x100000001B3;
    return h;
}

// The formula list's order, the CIRC flag and every cell's bits.
inline uint64_t sheet_digest() {
    std::ostringstream text;
    text << (g_recalc.circ_found ? "circ\n" : "no circ\n");
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r))
        text << cell_name(formula_own_cell(r)) << ' ';
    text << '\n';
    write_cell_dump(text);
    return digest(text.str());
}

// A sort and the recalculation after it.
inline void recalculate_sorted() {
    request_recalculation(true);
    recalculate();
}

}  // namespace clc::sheets
