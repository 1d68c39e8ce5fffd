// Insert and delete re-lay every slot of the table and rewrite every stored
// reference; on a worksheet whose memory is mostly formulas each should stay
// under 20 ms, and so should copying one formula down 2,000 rows. Copying a
// label over a full memory riddled with holes must not cost a walk of every
// hole per cell.
#include <benchmark/benchmark.h>

#include <string>

#include "formula/compiler.h"
#include "formula/recalculation.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "sheet/structural_edits.h"

namespace {

using namespace clc;

constexpr uint16_t kColumnsFilled = 20;

void enter_formula(CellRef cell, const std::string& text) {
    const CompileResult r = compile_formula(text.c_str(), cell);
    store_formula(cell, g_compile_buffer.data(), r.length);
}

// Formulas with a cell and a range reference each, row by row, until the
// memory is about nine-tenths used. Returns the formula count.
int fill_with_formulas() {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_recalculation();
    int count = 0;
    for (uint16_t row = 0; free_gap_size() > kMaxWorksheetMemory / 10; ++row)
        for (uint16_t col = 0; col < kColumnsFilled; ++col, ++count)
            enter_formula({col, row}, "+A1+@SUM(B1..C" + std::to_string(row + 1) + ")");
    return count;
}

// The table never shrinks, so each run starts from a freshly filled sheet.
template <void (*kEdit)(const CellRange&)>
void edit_full_sheet(benchmark::State& state, const CellRange& lines) {
    int formulas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        formulas = fill_with_formulas();
        state.ResumeTiming();
        kEdit(lines);
    }
    state.counters["formulas"] = formulas;
}

void BM_InsertColumn(benchmark::State& state) { edit_full_sheet<insert_columns>(state, {1, 0, 1, 0}); }
void BM_DeleteRow(benchmark::State& state) { edit_full_sheet<delete_rows>(state, {0, 1, 0, 1}); }

void BM_CopyFormulaDown2000Rows(benchmark::State& state) {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_recalculation();
    enter_formula({1, 0}, "+A1*2+@SUM($A$1..A1)");
    for (auto _ : state) copy_range({1, 0, 1, 0}, {1, 1, 1, 2000}, false);
}

// Labels of mixed lengths until the memory is full, then every third cell
// erased: thousands of scattered holes between live blocks.
int fill_with_scattered_labels(uint16_t& last_row) {
    set_worksheet_memory_size(kMaxWorksheetMemory);
    reset_worksheet_memory();
    reset_recalculation();
    uint16_t row = 0;
    for (; free_gap_size() > 4000; ++row)
        for (uint16_t col = 0; col < kColumnsFilled; ++col)
            store_label({col, row}, "'" + std::string(1 + (col * 7 + row * 13) % 60, 'x'));
    last_row = static_cast<uint16_t>(row - 1);
    int holes = 0;
    for (uint16_t r = 0; r < row; ++r)
        for (uint16_t col = 0; col < kColumnsFilled; ++col)
            if ((col + r) % 3 == 0) {
                erase_cell({col, r});
                ++holes;
            }
    return holes;
}

void BM_CopyLabelOverScatteredLabels(benchmark::State& state) {
    int holes = 0;
    uint16_t last_row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        holes = fill_with_scattered_labels(last_row);
        store_label({0, 0}, "'ab");
        state.ResumeTiming();
        copy_range({0, 0, 0, 0}, {1, 0, kColumnsFilled - 1, last_row}, false);
    }
    state.counters["holes"] = holes;
}

BENCHMARK(BM_InsertColumn)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DeleteRow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CopyFormulaDown2000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLabelOverScatteredLabels)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
