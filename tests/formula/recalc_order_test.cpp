#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "eval_fixture.h"
#include "sheet/opcodes.h"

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

// A recalculation with no formula added, removed or changed takes the list
// as it is: moved behind the sort's back, it stays so, values and all.
TEST_F(RecalcOrderTest, TheOrderIsKeptUntilFormulasChange) {
    put("C1", "4");
    put("A1", "+B1");
    put("B1", "+C1");
    recalc();
    ASSERT_EQ(list_order(), (std::vector<CellRef>{cell_at("B1"), cell_at("A1")}));
    CellSlot b1;
    get_slot(cell_at("B1"), b1);
    unlink_formula(b1.block());
    append_formula(b1.block());
    put("C1", "5");
    recalc();
    EXPECT_EQ(list_order(), (std::vector<CellRef>{cell_at("A1"), cell_at("B1")}));
    EXPECT_EQ(value("A1"), "4");
    EXPECT_EQ(value("B1"), "5");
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

// A plain model of the natural-order sort: a work list that precedents move
// to the front of, and finished formulas leave.
struct ModelFormula {
    CellRef cell;
    std::vector<CellRange> refers_to;   // in code order; a cell is a one-cell range
};

struct ModelResult {
    std::vector<CellRef> order;
    bool circular = false;
};

ModelResult natural_order_model(const std::vector<ModelFormula>& formulas, const std::vector<CellRef>& list) {
    std::map<std::pair<int, int>, int> formula_at;
    for (int f = 0; f < int(formulas.size()); ++f) formula_at[{formulas[f].cell.col, formulas[f].cell.row}] = f;
    std::list<int> work;
    std::vector<std::list<int>::iterator> place(formulas.size());
    for (const CellRef c : list) place[formula_at.at({c.col, c.row})] = work.insert(work.end(), formula_at.at({c.col, c.row}));
    std::vector<bool> visited(formulas.size()), done(formulas.size());
    ModelResult result;
    const auto finish = [&](int f) {
        done[f] = true;
        work.erase(place[f]);
        result.order.push_back(formulas[f].cell);
    };
    while (!work.empty()) {
        const int x = work.front();
        if (visited[x]) {
            finish(x);
            continue;
        }
        visited[x] = true;
        bool complete = true;
        for (const CellRange& r : formulas[x].refers_to)
            for (int col = r.first_col; col <= r.last_col; ++col)
                for (int row = r.first_row; row <= r.last_row; ++row) {
                    const auto at = formula_at.find({col, row});
                    if (at == formula_at.end() || done[at->second]) continue;
                    const int p = at->second;
                    complete = false;
                    if (visited[p]) {
                        result.circular = true;
                        finish(p);
                    } else {
                        work.erase(place[p]);
                        place[p] = work.insert(work.begin(), p);
                    }
                }
        if (complete) finish(x);
    }
    return result;
}

// Formula code written byte by byte, with the cells the model sees.
class CodeWriter {
public:
    CodeWriter(std::mt19937& random, CellRef own) : random_(random), own_(own) {}

    void word(uint16_t w) {
        code.push_back(uint8_t(w));
        code.push_back(uint8_t(w >> 8));
    }
    // Absolute or relative; some relative columns go a whole sheet width round.
    uint16_t column_word(int col) {
        return random_() % 2 ? uint16_t(col) : uint16_t(0x8000 | ((col - own_.col + (random_() % 2) * kColumns) & 0x3FFF));
    }
    uint16_t row_word(int row) {
        return random_() % 2 ? uint16_t(row) : uint16_t(0x8000 | ((row - own_.row) & 0x3FFF));
    }
    void cell_ref(int col, int row) {
        begin_reference();
        code.push_back(uint8_t(Op::CELLREF));
        const bool destroyed = may_destroy && random_() % 10 == 0;
        word(destroyed ? 0xFFFF : column_word(col));
        word(destroyed ? 0xFFFF : row_word(row));
        if (!destroyed) seen.push_back({uint16_t(col), uint16_t(row), uint16_t(col), uint16_t(row)});
    }
    // Corners in either order; destroyed when either column word is.
    void range_ref(int col_a, int row_a, int col_b, int row_b) {
        begin_reference();
        code.push_back(uint8_t(Op::RANGEREF));
        const int destroyed = may_destroy ? int(random_() % 12) : 2;
        word(destroyed == 0 ? 0xFFFF : column_word(col_a));
        word(row_word(row_a));
        word(destroyed == 1 ? 0xFFFF : column_word(col_b));
        word(row_word(row_b));
        if (destroyed > 1)
            seen.push_back({uint16_t(std::min(col_a, col_b)), uint16_t(std::min(row_a, row_b)),
                            uint16_t(std::max(col_a, col_b)), uint16_t(std::max(row_a, row_b))});
    }
    // Constants whose operand bytes look like references.
    void constant() {
        const bool wide = random_() % 2;
        code.push_back(uint8_t(wide ? Op::CONST8 : Op::CONST16));
        for (int k = 0; k < (wide ? 8 : 2); ++k) code.push_back(uint8_t(Op::CELLREF));
    }

    // Damage after END is written: a byte that is no opcode before the last
    // reference, or the code cut inside it; the sort scans neither that
    // reference nor what follows.
    void damage_last_reference() {
        if (random_() % 2)
            code.insert(code.begin() + last_at_, 0xFF);
        else
            code.resize(code.size() - 2);
        seen.resize(seen_before_last_);
    }

    std::vector<uint8_t> code;
    std::vector<CellRange> seen;
    bool may_destroy = true;

private:
    void begin_reference() {
        last_at_ = code.size();
        seen_before_last_ = seen.size();
    }

    size_t last_at_ = 0;
    size_t seen_before_last_ = 0;
    std::mt19937& random_;
    CellRef own_;
};

// Random small sheets, each sorted twice, against the model: the same order,
// links that agree both ways, and the same CIRC answer. The formulas refer
// to formulas, blank cells and cells beyond the table, through cycles and
// themselves, with destroyed references and damaged code. The last sheet is
// a deep one: a chain down column A, entered last link first, each link
// summing all of column B, so that the precedents taken in front pile up.
TEST_F(RecalcOrderTest, NaturalOrderMatchesAModelOfTheSort) {
    std::mt19937 random(17);
    constexpr int kSheets = 400;
    for (int sheet = 0; sheet <= kSheets; ++sheet) {
        fresh();
        const bool deep = sheet == kSheets;
        const int cols = deep ? 2 : 2 + int(random() % 5);
        const int rows = deep ? 400 : 2 + int(random() % 6);
        std::vector<CellRef> cells;
        for (int c = 0; c < cols; ++c)
            for (int r = rows - 1; r >= 0; --r)
                if (deep || random() % 3) cells.push_back({uint16_t(c), uint16_t(r)});
        if (!deep) std::shuffle(cells.begin(), cells.end(), random);
        put(cell_name({uint16_t(cols + 2), uint16_t(rows + 2)}), "1");   // the table reaches past the formulas
        const auto any_col = [&] { return int(random() % (cols + 4)); };
        const auto any_row = [&] { return int(random() % (rows + 4)); };
        std::vector<ModelFormula> formulas;
        for (const CellRef cell : cells) {
            CodeWriter w(random, cell);
            if (deep) {
                w.may_destroy = false;
                if (cell.col == 0) w.range_ref(1, 0, 1, rows - 1);
                if (cell.col == 0 && cell.row > 0) w.cell_ref(0, cell.row - 1);
            } else {
                for (int k = int(random() % 5); k > 0; --k) {
                    if (random() % 3 == 0) w.constant();
                    if (random() % 4 == 0)
                        w.range_ref(any_col(), any_row(), any_col(), any_row());
                    else
                        w.cell_ref(any_col(), any_row());
                }
            }
            w.code.push_back(uint8_t(Op::END));
            formulas.push_back({cell, w.seen});
            const int ending = deep ? 0 : int(random() % 8);
            if (ending == 1 && w.code.size() > 1) {
                w.damage_last_reference();
                formulas.back().refers_to = w.seen;
            } else if (ending == 2) {
                w.cell_ref(0, 0);   // after END: not scanned
            }
            store_formula(cell, w.code.data(), uint16_t(w.code.size()));
        }
        for (int pass = 0; pass < 2; ++pass) {
            const ModelResult expected = natural_order_model(formulas, list_order());
            sort_formula_list();
            ASSERT_EQ(list_order(), expected.order) << "sheet " << sheet << " pass " << pass;
            ASSERT_EQ(g_recalc.circ_found, expected.circular) << "sheet " << sheet;
            std::vector<CellRef> backwards;
            for (Location r = g_formula_list.formulas.tail; !r.is_none(); r = formula_prev(r))
                backwards.push_back(formula_own_cell(r));
            std::reverse(backwards.begin(), backwards.end());
            ASSERT_EQ(backwards, expected.order) << "sheet " << sheet;
        }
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
