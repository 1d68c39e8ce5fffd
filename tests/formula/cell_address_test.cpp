/*
 * Checks how typed addresses, ranges and range names become column and row words, and how such
 * words become text again. A word with its top bit set holds a distance from an origin cell; with
 * the bit clear it holds the zero-based column or row itself. The reading tests compare both the
 * words and the amount of text used, since a caller goes on parsing from there. The writing test
 * collects the characters in a shared sink and needs it emptied before each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "formula/cell_address.h"
#include "sheet/reference_words.h"
#include "formula_fixture.h"

namespace clc {
namespace {

// Seen from A1 a relative distance equals the zero-based index, so the expected words can be read
// straight off the address: B2 is 0x8001, 0x8001.
constexpr CellRef A1{0, 0};

struct AddressCase {
    const char* text;
    uint16_t col_word;   // 0xFFFF with row 0xFFFF: the read fails
    uint16_t row_word;
    int used;
};

TEST(ReadCellAddress, WordsAndLength) {
    // The dollar sign works on each part alone: $Z3 gives 0x0019 for the fixed column 25 and
    // 0x8002 for a row two below the origin.
    const AddressCase cases[] = {
        {"A1", 0x8000, 0x8000, 2},
        {"b2+1", 0x8001, 0x8001, 2},
        {"$A$1", 0x0000, 0x0000, 4},
        {"A$3", 0x8000, 0x0002, 3},
        {"$Z3", 0x0019, 0x8002, 3},
        {"AA1", 0x801A, 0x8000, 3},
        {"iv2048", 0x80FF, 0x87FF, 6},
        {"A0002", 0x8000, 0x8001, 5},
        {"A12B", 0x8000, 0x800B, 3},     // stops at the first character not used
        {"IW1", 0xFFFF, 0xFFFF, 0},      // beyond IV
        {"A0", 0xFFFF, 0xFFFF, 0},
        {"A2049", 0xFFFF, 0xFFFF, 0},
        {"A65536", 0xFFFF, 0xFFFF, 0},   // too big for 16 bits
        {"ABC1", 0xFFFF, 0xFFFF, 0},
        {"A", 0xFFFF, 0xFFFF, 0},
        {"$$A1", 0xFFFF, 0xFFFF, 0},
        {"1A", 0xFFFF, 0xFFFF, 0},
    };
    for (const AddressCase& c : cases) {
        std::optional<AddressRead> r = read_cell_address(c.text, A1);
        // No good column word here equals 0xFFFF, so it can mark the failing cases; they have no
        // words or length to compare.
        if (c.col_word == 0xFFFF) {
            EXPECT_FALSE(r) << c.text;
            continue;
        }
        // Ends the test on a failed read, before the empty optional would be dereferenced below.
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->col_word, c.col_word) << c.text;
        EXPECT_EQ(r->row_word, c.row_word) << c.text;
        EXPECT_EQ(r->end - c.text, c.used) << c.text;
    }
}

// The range read, as words in hex, and how much text it used; "fails" if it fails.
std::string range_read(const char* text, TextContext context, CellRef origin = A1) {
    std::optional<RangeRead> r = read_range(text, origin, context);
    if (!r) return "fails";
    // High byte first, so a word prints as it is written in the tables: 0x80FE as 80FE. Compiled
    // formula code has the two bytes the other way round.
    const uint8_t w[8] = {uint8_t(r->range.first_col >> 8), uint8_t(r->range.first_col),
                          uint8_t(r->range.first_row >> 8), uint8_t(r->range.first_row),
                          uint8_t(r->range.last_col >> 8),  uint8_t(r->range.last_col),
                          uint8_t(r->range.last_row >> 8),  uint8_t(r->range.last_row)};
    return hex(w) + " " + std::to_string(r->end - text);
}

class ReadRange : public FormulaTest {};

TEST_F(ReadRange, AddressesAndNamesInBothContexts) {
    define_name("A1X", {0, 0, 0, 0});
    define_name("SALES", {1, 1, 1, 4});
    // The name exists but its column is unset, so reading it must fail just as an unknown name
    // does.
    define_name("UNDEF", {kUnsetColumn, 0, 3, 3});
    const TextContext F = TextContext::Formula, P = TextContext::Prompt;
    const struct {
        const char* text;
        TextContext context;
        const char* result;
    } cases[] = {
        {"B5.A1", P, "8001800480008000 5"},     // corners as typed; the prompt sorts them
        {"A1...B2", P, "8000800080018001 7"},
        {"$A$1..B2", P, "0000000080018001 8"},
        {"A1", P, "8000800080008000 2"},
        {"A1", F, "8000800080008000 2"},
        {"A1+", F, "8000800080008000 2"},
        {"A1,", F, "8000800080008000 2"},
        {"A1)", F, "8000800080008000 2"},
        {"A1+", P, "fails"},                    // at a prompt only the end closes an address
        {"A1..X", F, "fails"},                  // a second address that fails fails the whole
        {"A1X", P, "8000800080008000 3"},       // not an address after all: the name
        {"a1x*2", F, "8000800080008000 3"},
        {"A1X*2", P, "fails"},
        {"SALES", P, "8001800180018004 5"},
        {"$SALES", P, "0001000100010004 6"},
        {"SALES-1", F, "8001800180018004 5"},
        {"SALESX", F, "fails"},
        {"UNDEF", P, "fails"},
        {"NOPE", P, "fails"},
        {"", P, "fails"},
    };
    for (const auto& c : cases) EXPECT_EQ(range_read(c.text, c.context), c.result) << c.text;
}

TEST_F(ReadRange, NameWordsCountFromTheOrigin) {
    // From C3, column A is two to the left: -2 mod 256 is 0xFE, giving 80FE. Row 1 is two up: -2
    // mod 2048 is 0x7FE, giving 87FE.
    define_name("TOP", {0, 0, 1, 0});   // A1..B1; distances mod 256 and mod 2048
    EXPECT_EQ(range_read("TOP", TextContext::Prompt, C3), "80FE87FE80FF87FE 3");
    const CellRange r = read_range("TOP", C3, TextContext::Prompt)->range;
    // Decoding undoes the wrap: column 2 plus 0xFE is 256, which is 0 mod 256, so column A
    // returns.
    EXPECT_EQ(decode_cell(r.first_col, r.first_row, C3), (CellRef{0, 0}));
    EXPECT_EQ(decode_cell(r.last_col, r.last_row, C3), (CellRef{1, 0}));
}

TEST(PutCellAddress, DollarsAndDecoding) {
    // The origin matters just for words with the top bit set: 0x8000 with 0x0004 from C3 keeps
    // column C and names row 5 outright, hence C$5.
    const struct {
        uint16_t col_word, row_word;
        CellRef origin;
        const char* text;
    } cases[] = {
        {0x0000, 0x0000, C3, "$A$1"},
        {0x8000, 0x0004, C3, "C$5"},
        {0x001A, 0x8000, C3, "$AA3"},
        {0x00FF, 0x07FF, C3, "$IV$2048"},
        {typed_relative_word(-1, 0), typed_relative_word(-1, 0), A1, "IV2048"},   // wraps at the edges
        {name_column_word(1, 2), name_row_word(1, 2), C3, "B2"},
        {0x8100, 0x8800, C3, "C3"},            // bits above the sheet's size are ignored
    };
    for (const auto& c : cases) {
        // put_cell_address delivers its text through sink, which adds to this string; without the
        // clearing, each case would still hold the text of the one before.
        g_sink_text.clear();
        put_cell_address(c.col_word, c.row_word, c.origin, sink);
        EXPECT_EQ(g_sink_text, c.text);
    }
}

}  // namespace
}  // namespace clc
