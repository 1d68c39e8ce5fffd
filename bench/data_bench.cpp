// The data commands on sheets of working size: a sort of 2,000 rows of 10
// columns on two keys should stay under 20 ms; a 20 x 20 Table 2 should
// cost its 400 recalculations and nothing more (compare BM_Recalculate);
// an Extract walks 2,000 records once.
#include <benchmark/benchmark.h>

#include <string>

#include "data/data_query.h"
#include "data/data_sort.h"
#include "data/data_table.h"
#include "formula/compiler.h"
#include "formula/recalculation.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "sheet/worksheet_settings.h"

namespace {

using namespace clc;

constexpr uint16_t kRecords = 2000;
constexpr uint16_t kFields = 10;
constexpr uint16_t kTableSide = 20;
constexpr int kSheetFormulas = 1000;

void fresh_sheet() {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_recalculation();
}

void put_number(CellRef cell, double value) {
    push_double(value);
    store_number(cell);
}

void put_formula(CellRef cell, const std::string& text) {
    const CompileResult r = compile_formula(text.c_str(), cell);
    store_formula(cell, g_compile_buffer.data(), r.length);
}

// Rows of numbers whose first two columns repeat often, so that the
// secondary key decides many ties; labels in column 2.
void fill_records(uint16_t first_row) {
    uint32_t seed = 12345;
    for (uint16_t r = 0; r < kRecords; ++r) {
        for (uint16_t c = 0; c < kFields; ++c) {
            seed = seed * 1103515245u + 12345u;
            const CellRef cell{c, static_cast<uint16_t>(first_row + r)};
            if (c == 2)
                store_label(cell, "'name" + std::to_string(seed % 97));
            else
                put_number(cell, static_cast<double>(seed % (c < 2 ? 50 : 10000)));
        }
    }
}

void BM_SortTwoKeys(benchmark::State& state) {
    fresh_sheet();
    const CellRange range{0, 0, kFields - 1, kRecords - 1};
    fill_records(0);
    for (auto _ : state) {
        // Alternate the order so that every run sorts unsorted rows.
        static bool up = true;
        const uint8_t order = up ? kAscending : kDescending;
        up = !up;
        sort_data_range(range, {{0, 0, 0, 0}, order}, {{1, 0, 1, 0}, order});
    }
}
BENCHMARK(BM_SortTwoKeys)->Unit(benchmark::kMillisecond);

// A sheet of 1,000 formulas that all depend on the two input cells.
void table_sheet() {
    fresh_sheet();
    for (int k = 0; k < kSheetFormulas; ++k) put_formula({5, static_cast<uint16_t>(k)}, "+$H$1*$I$1+" + std::to_string(k));
    put_formula({0, 0}, "@SUM(F1..F1000)");
    for (uint16_t i = 1; i <= kTableSide; ++i) {
        put_number({0, i}, i);
        put_number({i, 0}, i * 10.0);
    }
}

void BM_TableTwo20x20(benchmark::State& state) {
    table_sheet();
    DataTableSettings table;
    table.kind = kTable2;
    table.table = {0, 0, kTableSide, kTableSide};
    table.input_1 = {7, 0, 7, 0};
    table.input_2 = {8, 0, 8, 0};
    for (auto _ : state) run_data_table(table);
}
BENCHMARK(BM_TableTwo20x20)->Unit(benchmark::kMillisecond);

// The same sheet's 401 recalculations alone, for comparison.
void BM_Recalculate401(benchmark::State& state) {
    table_sheet();
    for (auto _ : state)
        for (int i = 0; i < kTableSide * kTableSide + 1; ++i) {
            request_recalculation(false);
            recalculate();
        }
}
BENCHMARK(BM_Recalculate401)->Unit(benchmark::kMillisecond);

void BM_ExtractFrom2000(benchmark::State& state) {
    fresh_sheet();
    for (uint16_t c = 0; c < kFields; ++c) store_label({c, 0}, "'F" + std::to_string(c));
    fill_records(1);
    // Criterion: F0 below 25; output: every field.
    store_label({12, 0}, "'F0");
    put_formula({12, 1}, "+A2<25");
    for (uint16_t c = 0; c < kFields; ++c) store_label({static_cast<uint16_t>(14 + c), 0}, "'F" + std::to_string(c));
    QuerySettings query;
    query.input = {0, 0, kFields - 1, kRecords};
    query.criterion = {12, 0, 12, 1};
    query.output = {14, 0, 14 + kFields - 1, 0};
    for (auto _ : state) extract_records(query, false);
}
BENCHMARK(BM_ExtractFrom2000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
