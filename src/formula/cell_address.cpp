/*
 * Reads typed addresses, ranges and range names into reference words, and writes such words back
 * as text. read_range tries an address first and turns to the name list only if the text cannot
 * stand as one. A "$" keeps a part as a plain sheet position; without it the part is encoded
 * relative to the origin, so writing it back needs the origin cell it is to be read from.
 * Successful reads also return where they stopped.
 */
#include "formula/cell_address.h"

#include "sheet/reference_words.h"

namespace clc {
namespace {

constexpr uint32_t kMaxRowDigits = 0xFFFF;   // the row is read as an unsigned 16-bit number
constexpr int kLetters = 26;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
int letter_value(char c) { return (c >= 'a' ? c - 'a' : c - 'A'); }

bool ends_single_address(char c, TextContext context) {
    return c == '\0' || (context == TextContext::Formula && kFormulaNameEnds.find(c) != std::string_view::npos);
}

// Only 15 characters of a name count, but a longer name typed in full is
// still that name: the rest of it is passed over.
const char* past_name(const char* text, const char* matched_end, TextContext context) {
    // Under 15 matched characters the match already ends where the name does. From 15 on, a
    // 20-character name needs its last 5 skipped.
    if (matched_end - text < kMaxNameLength) return matched_end;
    while (!ends_single_address(*matched_end, context)) ++matched_end;
    return matched_end;
}

// A name's range must lie on the sheet; anything else (undefined, or a
// neighbour off the edge) cannot be referred to.
bool usable_name_range(const CellRange& r) {
    return r.first_col < kColumns && r.last_col < kColumns && r.first_row < kRows && r.last_row < kRows;
}

std::optional<RangeRead> read_range_name(const char* text, CellRef origin, TextContext context) {
    const bool absolute = *text == '$';
    if (absolute) ++text;
    const NameLookup match = find_name(g_range_names, text, context);
    if (!match.found) return std::nullopt;
    CellRange r = name_range(match.entry);
    if (!usable_name_range(r)) return std::nullopt;
    if (!absolute) {
        // Without "$" all four corners of the name's range become relative to the origin; with it
        // they stay as stored.
        r = {name_column_word(r.first_col, origin.col), name_row_word(r.first_row, origin.row),
             name_column_word(r.last_col, origin.col), name_row_word(r.last_row, origin.row)};
    }
    // text is already past any "$", so the length test counts characters of the name alone.
    return RangeRead{r, past_name(text, match.end, context)};
}

void put_decimal(unsigned value, TextSink put) {
    char digits[10];
    int n = 0;
    // Digits come out lowest first and are put in reverse. Testing at the end makes 0 give one
    // digit.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) put(digits[--n]);
}

}  // namespace

std::optional<AddressRead> read_cell_address(const char* text, CellRef origin) {
    const char* p = text;
    const bool absolute_col = *p == '$';
    if (absolute_col) ++p;
    if (!is_letter(*p)) return std::nullopt;
    int col = letter_value(*p++);
    // The first letter counts from 1 when a second follows: AA is 1 * 26 + 0 = 26, and IV is 9 *
    // 26 + 21 = 255.
    if (is_letter(*p)) col = (col + 1) * kLetters + letter_value(*p++);
    if (col >= kColumns) return std::nullopt;

    const bool absolute_row = *p == '$';
    if (absolute_row) ++p;
    if (!is_digit(*p)) return std::nullopt;
    uint32_t number = 0;
    for (; is_digit(*p); ++p) {
        number = number * 10 + uint32_t(*p - '0');
        // Checked at each digit, so a long run of digits stops before the 32-bit number can
        // overflow.
        if (number > kMaxRowDigits) return std::nullopt;
    }
    if (number < 1 || number > kRows) return std::nullopt;
    const int row = int(number) - 1;

    // What follows the row is not examined here; for "A1X" the end points at X, and read_range
    // decides what that means.
    return AddressRead{absolute_col ? uint16_t(col) : typed_relative_word(col, origin.col),
                       absolute_row ? uint16_t(row) : typed_relative_word(row, origin.row), p};
}

std::optional<RangeRead> read_range(const char* text, CellRef origin, TextContext context) {
    if (std::optional<AddressRead> first = read_cell_address(text, origin)) {
        const char* p = first->end;
        if (*p == '.') {
            while (*p == '.') ++p;
            std::optional<AddressRead> last = read_cell_address(p, origin);
            // Once a "." follows a valid address, a bad second corner fails outright; the text is
            // not tried as a name.
            if (!last) return std::nullopt;
            // The corners stay in the order typed, so B5.A1 is not turned round.
            return RangeRead{{first->col_word, first->row_word, last->col_word, last->row_word}, last->end};
        }
        if (ends_single_address(*p, context))
            return RangeRead{{first->col_word, first->row_word, first->col_word, first->row_word}, p};
    }
    // Starts again from the beginning of the text, so a name such as A1X is looked up whole.
    return read_range_name(text, origin, context);
}

void put_cell_address(uint16_t col_word, uint16_t row_word, CellRef origin, TextSink put) {
    if (!is_relative(col_word)) put('$');
    const uint16_t col = decode_column(col_word, origin.col);
    // Reverses the reading: column 26 gives A then A, and 255 gives 255 / 26 - 1 = 8, I, then 255
    // % 26 = 21, V.
    if (col >= kLetters) put(char('A' + col / kLetters - 1));
    put(char('A' + col % kLetters));
    if (!is_relative(row_word)) put('$');
    put_decimal(decode_row(row_word, origin.row) + 1u, put);
}

}  // namespace clc
