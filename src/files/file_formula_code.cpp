/*
 * Moves absolute references by rewriting their words in place; no item changes length, so the walk
 * over the code stays valid.
 */
#include "files/file_formula_code.h"

#include "sheet/formula_code.h"
#include "sheet/reference_words.h"

namespace clc {
namespace {

uint16_t shifted(uint16_t word, int offset, uint16_t mask) {
    // The mask does the wrapping: column 250 moved by 10 is 260, which becomes 4.
    return is_relative(word) ? word : static_cast<uint16_t>((word + offset) & mask);
}

// A column word and a row word at p.
void shift_pair(uint8_t* p, int column_offset, int row_offset) {
    put_code_word(p, shifted(code_word(p), column_offset, kColumnMask));
    put_code_word(p + 2, shifted(code_word(p + 2), row_offset, kRowMask));
}

}  // namespace

void shift_absolute_references(std::span<uint8_t> code, int column_offset, int row_offset) {
    for (const CodeItem& item : CodeItems(code)) {
        if (item.op == Op::CELLREF || item.op == Op::RANGEREF) shift_pair(&code[item.at + 1], column_offset, row_offset);
        // A range's first corner takes bytes 1 to 4 after the opcode, its second bytes 5 to 8.
        if (item.op == Op::RANGEREF) shift_pair(&code[item.at + 5], column_offset, row_offset);
    }
}

}  // namespace clc
