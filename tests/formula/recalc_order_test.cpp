#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "eval_fixture.h"

namespace clc {
namespace {

class RecalcOrderTest : public EvalTest {};

std::vector<CellRef> list_order() {
    std::vector<CellRef> cells;
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r))
        cells.push_back(formula_own_cell(r));
    return cells;
}

TEST_F(RecalcOrderTest, NaturalOrderPutsPrecedentsFirst) {
    put("C1", "4");
    put("B1", "+A1*2");
    put("A1", "+C1+1");
    recalc();
    EXPECT_EQ(value("A1"), "5");
    EXPECT_EQ(value("B1"), "10");
    EXPECT_FALSE(g_recalc.circ_found);
    EXPECT_FALSE(g_formula_list.reorder_needed);
    EXPECT_EQ(list_order(), (std::vector<CellRef>{cell_at("A1"), cell_at("B1")}));
}

TEST_F(RecalcOrderTest, NaturalOrderFollowsRangesAndSharedPrecedents) {
    put("E1", "1");
    put("D1", "+B1+C1");
    put("D2", "@SUM(B1..C1)");
    put("B1", "+A1");
    put("C1", "+A1*2");
    put("A1", "+E1+1");
    recalc();
    EXPECT_EQ(value("D1"), "6");
    EXPECT_EQ(value("D2"), "6");
    EXPECT_FALSE(g_recalc.circ_found);
}

TEST_F(RecalcOrderTest, TheSortMarksAreClearedAfterwards) {
    put("A1", "+B1");
    put("B1", "+A1");
    put("C1", "+A1");
    recalc();
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r))
        EXPECT_EQ(formula_column_word(r) & kOwnColumnMarks, 0);
}

// Formulas that depend on each other through a random acyclic graph, entered
// in random order: one natural-order pass computes them all.
TEST_F(RecalcOrderTest, NaturalOrderOfRandomAcyclicSheets) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        fresh();
        std::mt19937 random(seed);
        constexpr int kFormulas = 300;
        std::vector<CellRef> cells;
        for (int i = 0; cells.size() < kFormulas; ++i) {
            const CellRef c{uint16_t(random() % 20), uint16_t(random() % 40)};
            if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
        }
        // Formula i is 1 + the largest of up to three earlier ones.
        std::vector<std::string> texts(kFormulas);
        std::vector<int> expected(kFormulas);
        for (int i = 0; i < kFormulas; ++i) {
            texts[i] = "1";
            expected[i] = 1;
            const int refs = i == 0 ? 0 : int(random() % 4);
            for (int k = 0; k < refs; ++k) {
                const int j = int(random() % i);
                texts[i] = "@MAX(" + texts[i] + "," + cell_name(cells[j]) + ")";
                expected[i] = std::max(expected[i], expected[j]);
            }
            texts[i] = "1+" + texts[i];
            expected[i] += 1;
        }
        std::vector<int> entry(kFormulas);
        for (int i = 0; i < kFormulas; ++i) entry[i] = i;
        std::shuffle(entry.begin(), entry.end(), random);
        for (int i : entry) put(cell_name(cells[i]), texts[i].c_str());
        recalc();
        EXPECT_FALSE(g_recalc.circ_found) << seed;
        for (int i = 0; i < kFormulas; ++i)
            ASSERT_EQ(value(cell_name(cells[i])), std::to_string(expected[i])) << seed << " " << texts[i];
    }
}

struct PositionalCase {
    RecalcOrder order;
    const char* later;   // refers to the formula in A1's cell after it
};

// A1 refers to a formula that the order evaluates after it, so one pass
// leaves A1 one step behind and a second pass puts it right.
TEST_F(RecalcOrderTest, ColumnwiseAndRowwiseOrderNeedASecondPass) {
    for (const PositionalCase c : {PositionalCase{RecalcOrder::Columnwise, "B1"}, {RecalcOrder::Rowwise, "A2"}}) {
        fresh();
        put("C5", "3");
        put(c.later, "+C5*2");
        put("A1", (std::string("+") + c.later + "+1").c_str());
        put("B2", "+A1");
        set_recalc_order(c.order);
        recalculate();
        EXPECT_EQ(value(c.later), "6");
        EXPECT_EQ(value("A1"), "1");
        EXPECT_FALSE(g_formula_list.reorder_needed);
        put("C5", "4");
        set_iteration_count(2);
        recalc();
        EXPECT_EQ(value("A1"), "9");
        EXPECT_EQ(value("B2"), "9");
    }
}

TEST_F(RecalcOrderTest, PositionalOrdersFollowTheSheet) {
    for (const char* cell : {"B1", "A2", "B2", "A1"}) put(cell, "@TRUE");
    set_recalc_order(RecalcOrder::Columnwise);
    sort_formula_list();
    EXPECT_EQ(list_order(), (std::vector<CellRef>{cell_at("A1"), cell_at("A2"), cell_at("B1"), cell_at("B2")}));
    set_recalc_order(RecalcOrder::Rowwise);
    sort_formula_list();
    EXPECT_EQ(list_order(), (std::vector<CellRef>{cell_at("A1"), cell_at("B1"), cell_at("A2"), cell_at("B2")}));
}

TEST_F(RecalcOrderTest, AMutualReferenceIsCircularAndIterates) {
    put("A1", "+B1+1");
    put("B1", "+A1+1");
    recalc();
    EXPECT_TRUE(g_recalc.circ_found);
    EXPECT_EQ(value("A1"), "1");
    EXPECT_EQ(value("B1"), "2");
    recalc();   // the list is kept: the same order again
    EXPECT_EQ(value("A1"), "3");
    EXPECT_EQ(value("B1"), "4");

    fresh();
    put("A1", "+B1+1");
    put("B1", "+A1+1");
    set_iteration_count(5);
    recalc();
    EXPECT_TRUE(g_recalc.circ_found);
    EXPECT_EQ(value("A1"), "9");
    EXPECT_EQ(value("B1"), "10");
}

// C1 takes A1 and then B1 in front of it; B1 leads through D1 back to C1,
// which is finished on the spot; A1 is scanned only after B1 is done.
TEST_F(RecalcOrderTest, ABrokenCycleFinishesItsFormulaFirst) {
    put("C1", "+A1+B1");
    put("A1", "+B1");
    put("B1", "+D1");
    put("D1", "+C1");
    put("E1", "+D1");
    recalc();
    EXPECT_TRUE(g_recalc.circ_found);
    EXPECT_EQ(list_order(),
              (std::vector<CellRef>{cell_at("C1"), cell_at("D1"), cell_at("B1"), cell_at("A1"), cell_at("E1")}));
}

TEST_F(RecalcOrderTest, SelfReferencesAreCircular) {
    for (const char* formula : {"+A3+1", "@SUM(A1..A3)", "@COUNT(A3..B9)"}) {
        fresh();
        put("A1", "1");
        put("A3", formula);
        recalc();
        EXPECT_TRUE(g_recalc.circ_found) << formula;
    }
}

TEST_F(RecalcOrderTest, ReferencesOutsideTheTableAreNotFormulas) {
    put("A1", "+Z99+@SUM(AA1..AB200)+1");
    recalc();
    EXPECT_FALSE(g_recalc.circ_found);
    EXPECT_EQ(value("A1"), "1");
}

TEST_F(RecalcOrderTest, ANewSortClearsCircOnceTheCycleIsGone) {
    put("A1", "+B1+1");
    put("B1", "+A1+1");
    recalc();
    ASSERT_TRUE(g_recalc.circ_found);
    erase_cell(cell_at("B1"));
    recalc();
    EXPECT_FALSE(g_recalc.circ_found);
    EXPECT_EQ(value("A1"), "1");
}

TEST_F(RecalcOrderTest, PositionalOrdersClearCirc) {
    put("A1", "+A1+1");
    recalc();
    ASSERT_TRUE(g_recalc.circ_found);
    set_recalc_order(RecalcOrder::Rowwise);
    recalculate();
    EXPECT_FALSE(g_recalc.circ_found);
}

}  // namespace
}  // namespace clc
