// The accumulators of the list functions (@SUM to @STD), which the database
// functions (@DSUM to @DSTD) share: a start pushed on the number stack, a
// step per value and a finish that leaves the result.
#pragma once
#include <cstdint>

#include "sheet/cell_ref.h"

namespace clc {

enum class ListKind : uint8_t { Sum, Avg, Count, Min, Max, Var, Std };

struct ListAccumulator {
    ListKind kind;
    uint32_t count = 0;           // values combined
    bool destroyed = false;       // a destroyed range was among the arguments
    uint64_t sum_of_squares = 0;  // @VAR and @STD, held at stored precision
};

// Pushes the starting accumulator.
void start_list(ListAccumulator& acc);
// Counts the value on top and combines it into the accumulator below it.
void add_to_list(ListAccumulator& acc);
// The same for the value of every cell of the range that is not blank, in
// columnwise order, without pushing them; the accumulator is on top.
void add_range_to_list(ListAccumulator& acc, const CellRange& range);
// Replaces the accumulator on top by the function's result.
void finish_list(ListAccumulator& acc);

}  // namespace clc
