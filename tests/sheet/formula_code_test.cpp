/*
 * Checks the walk over compiled formula code, which steps from opcode to opcode by the length of
 * each item and gives its offset and the number of values it takes. The byte vectors are built by
 * hand, so no worksheet is needed.
 */
#include "sheet/formula_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clc {
namespace {

constexpr uint8_t op(Op o) { return uint8_t(o); }

// The offsets of the items the walk gives, as text.
std::string walked(const std::vector<uint8_t>& code, size_t from = 0) {
    std::string offsets;
    for (const CodeItem& item : CodeItems(code, from)) offsets += std::to_string(item.at) + " ";
    return offsets;
}

TEST(FormulaCodeItems, StopAfterEndOrBeforeAnItemThatDoesNotFit) {
    struct Case { const char* what; std::vector<uint8_t> code; std::string offsets; };
    // In the sound code CELLREF fills 5 bytes and CONST16 fills 3, which puts the items at 0, 5, 8
    // and 9.
    const Case cases[] = {
        {"sound", {op(Op::CELLREF), 0, 0x80, 0, 0x80, op(Op::CONST16), 2, 0, op(Op::MUL), op(Op::END)}, "0 5 8 9 "},
        {"nothing after END", {op(Op::END), op(Op::CONST16)}, "0 "},
        {"no opcode", {op(Op::CONST16), 1, 0, 200, op(Op::END)}, "0 "},
        {"operands cut off", {op(Op::CONST16), 1, 0, op(Op::RANGEREF), 0, 0, 0, 0, 0, 0, 0}, "0 "},
        {"count byte cut off", {op(Op::FN_SUM)}, ""},
        {"no END", {op(Op::CONST16), 1, 0}, "0 "},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(walked(c.code), c.offsets) << c.what;
}

TEST(FormulaCodeItems, GiveTheValuesEachOperatorTakes) {
    const std::vector<uint8_t> code = {op(Op::CONST16), 1, 0, op(Op::NEG), op(Op::FN_SUM), 3, op(Op::ADD), op(Op::END)};
    std::vector<int> args;
    // The walk starts at offset 3, which must be an opcode, here NEG. FN_SUM takes its 3 from the
    // count byte behind it.
    for (const CodeItem& item : CodeItems(code, 3)) args.push_back(item.args);
    EXPECT_EQ(args, (std::vector<int>{1, 3, 2, 0}));
}

}  // namespace
}  // namespace clc
