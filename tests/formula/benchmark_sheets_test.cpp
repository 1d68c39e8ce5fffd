// The benchmark sheets recalculate to the same bits, the same formula order
// and the same CIRC answer as they always have: the digests were taken from
// the straightforward walks and sort, before any of them was made faster.
#include <gtest/gtest.h>

#include <vector>

#include "support/benchmark_sheets.h"

namespace clc {
namespace {

struct SheetCase {
    const char* name;
    void (*build)();
    uint64_t sorted;      // after the sort and one recalculation
    uint64_t recomputed;  // after the list is reversed and recalculated twice more
};

// The list in reverse: the sort starts from the worst order again, and the
// second recalculation reuses the order the first one left.
void reverse_formula_list() {
    std::vector<Location> records;
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r)) records.push_back(r);
    g_formula_list.formulas = {};
    for (auto r = records.rbegin(); r != records.rend(); ++r) append_formula(*r);
}

const SheetCase kSheets[] = {
    {"chain", [] { sheets::build_chain(); }, 0x467DCF8FBB6BC9D5, 0x467DCF8FBB6BC9D5},
    {"sums", sheets::build_sums, 0x891BEFE15CB4FD8E, 0x4DF6C58A9C084FBC},
    {"block_sum", sheets::build_block_sum, 0xF81F36F1C9E70642, 0xF81F36F1C9E70642},
    {"full_memory", [] { sheets::build_full_memory(); }, 0x750AC7ABD3FAFE64, 0x5E4A03C8C32774E8},
    {"list_functions", sheets::build_list_functions, 0xF85108A926D0C9E4, 0x827B891C335A3404},
};

class BenchmarkSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(BenchmarkSheetTest, RecalculatesToTheSameBits) {
    const SheetCase& c = GetParam();
    c.build();
    sheets::recalculate_sorted();
    const uint64_t sorted = sheets::sheet_digest();
    reverse_formula_list();
    sheets::recalculate_sorted();
    request_recalculation(false);
    recalculate();
    const uint64_t recomputed = sheets::sheet_digest();
    EXPECT_EQ(sorted, c.sorted);
    EXPECT_EQ(recomputed, c.recomputed);
}

INSTANTIATE_TEST_SUITE_P(Sheets, BenchmarkSheetTest, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace clc
