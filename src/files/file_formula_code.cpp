#include "files/file_formula_code.h"

#include "sheet/opcodes.h"
#include "sheet/reference_words.h"

namespace clc {
namespace {

// The size of the item at pos (opcode and operands), or 0 when it is not a
// known opcode or runs past the end.
size_t item_size(std::span<const uint8_t> code, size_t pos) {
    if (!is_valid_opcode(code[pos])) return 0;
    const size_t size = 1 + size_t{kOpcodeTable[code[pos]].operand_bytes};
    return pos + size <= code.size() ? size : 0;
}

uint16_t shifted(uint16_t word, int offset, uint16_t mask) {
    return is_relative(word) ? word : static_cast<uint16_t>((word + offset) & mask);
}

// A column word and a row word at p.
void shift_pair(uint8_t* p, int column_offset, int row_offset) {
    put_code_word(p, shifted(code_word(p), column_offset, kColumnMask));
    put_code_word(p + 2, shifted(code_word(p + 2), row_offset, kRowMask));
}

}  // namespace

bool is_sound_code(std::span<const uint8_t> code) {
    for (size_t pos = 0; pos < code.size();) {
        const size_t size = item_size(code, pos);
        if (size == 0) return false;
        if (Op(code[pos]) == Op::END) return pos + 1 == code.size();
        pos += size;
    }
    return false;
}

void shift_absolute_references(std::span<uint8_t> code, int column_offset, int row_offset) {
    for (size_t pos = 0, size; pos < code.size() && (size = item_size(code, pos)) != 0; pos += size) {
        const Op op = Op(code[pos]);
        if (op == Op::CELLREF || op == Op::RANGEREF) shift_pair(&code[pos + 1], column_offset, row_offset);
        if (op == Op::RANGEREF) shift_pair(&code[pos + 5], column_offset, row_offset);
    }
}

}  // namespace clc
