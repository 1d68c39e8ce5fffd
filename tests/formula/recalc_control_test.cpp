/*
 * Checks when recalculate does its work and what it leaves in the global state: the request and
 * pending flags, the settings, and the cell values after a run that finishes or raises an error.
 * Formulas are entered with put, which leaves them unevaluated, so a stale value shows that no
 * evaluation has reached the cell. The wait hook counts runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "eval_fixture.h"

namespace clc {
namespace {

int g_waits = 0;
void count_wait() { ++g_waits; }

class RecalcControl : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        g_waits = 0;
        g_recalc_hooks.show_wait = count_wait;
    }
    void TearDown() override {
        // Unhooked so that count_wait is not called from later tests.
        g_recalc_hooks = {};
        EvalTest::TearDown();
    }
};

TEST_F(RecalcControl, NothingHappensUnlessRequested) {
    put("A1", "+1+1");
    recalculate();
    EXPECT_EQ(value("A1"), "0");
    EXPECT_EQ(g_waits, 0);
    request_recalculation(true);
    recalculate();
    EXPECT_EQ(value("A1"), "2");
    EXPECT_EQ(g_waits, 1);
    EXPECT_FALSE(g_program.recalc_needed);
    EXPECT_TRUE(g_program.redraw_all);
}

TEST_F(RecalcControl, ManualModeWithCalcPending) {
    g_program.auto_recalc = false;
    put("A1", "1");
    put("B1", "+A1*10");
    recalc();
    // A new number changes no formula; an entered formula shows its own value.
    put("A1", "2");
    put("C1", "+A1+B1");
    // Evaluates C1 alone, with B1 still at its old value: 2 + 10 = 12. The full run below makes B1
    // 20 and C1 22.
    evaluate_formula_cell(record_of("C1"));
    g_program.calc_pending = true;
    EXPECT_EQ(value("B1"), "10");
    EXPECT_EQ(value("C1"), "12");
    // The CALC key.
    recalc();
    EXPECT_EQ(value("B1"), "20");
    EXPECT_EQ(value("C1"), "22");
    EXPECT_FALSE(g_program.calc_pending);
}

TEST_F(RecalcControl, SettingsAndTheirReset) {
    // Both flags start clear, so the checks below show that changing the order sets them.
    g_program.recalc_needed = false;
    g_formula_list.reorder_needed = false;
    set_recalc_order(RecalcOrder::Rowwise);
    EXPECT_TRUE(g_program.recalc_needed);
    EXPECT_TRUE(g_formula_list.reorder_needed);
    set_iteration_count(kMaxIterations);
    g_recalc.circ_found = true;
    g_program.auto_recalc = false;
    g_program.calc_pending = true;
    reset_recalculation();
    EXPECT_EQ(g_recalc.order, RecalcOrder::Natural);
    EXPECT_EQ(g_recalc.iterations, 1);
    EXPECT_FALSE(g_recalc.circ_found);
    EXPECT_FALSE(g_program.recalc_needed);
    EXPECT_FALSE(g_formula_list.reorder_needed);
    EXPECT_FALSE(g_program.calc_pending);
    EXPECT_TRUE(g_program.auto_recalc);
}

// An error ends the run at its formula, keeps the values before it and
// leaves recalc_needed clear, so the main loop does not retry it forever.
TEST_F(RecalcControl, AnErrorEndsTheRecalculation) {
    std::string many = "@SUM(1";
    for (int i = 0; i < 69; ++i) many += ",1";
    put("A1", "7");
    put("B1", "+A1");
    // The sum has 70 arguments, too many for the number stack. B1, which B2 refers to, is
    // evaluated before the error and becomes 8; B3 comes after it and keeps 0.
    put("B2", (many + ")+B1").c_str());
    put("B3", "+B1");
    put("A1", "8");
    g_program.recalc_needed = true;
    EXPECT_EQ(raised(recalculate), Err::NumberStackFull);
    EXPECT_FALSE(g_program.recalc_needed);
    EXPECT_EQ(value("B1"), "8");
    EXPECT_EQ(value("B3"), "0");
}

TEST_F(RecalcControl, DamagedCodeInTheListIsSortedSafelyAndReported) {
    put("A1", "5");
    put("B1", "+A1");
    // A CELLREF cut short by the END, and an invalid opcode before A1's reference.
    const std::vector<uint8_t> cut = {0x01, 0xFF, 0x03};
    const std::vector<uint8_t> invalid = {0x70, 0x01, 0xFF, 0xBF, 0x00, 0x00, 0x03};
    // Stored as raw bytes, because compiling text would not produce such code.
    store_formula(cell_at("C1"), cut.data(), uint16_t(cut.size()));
    store_formula(cell_at("D1"), invalid.data(), uint16_t(invalid.size()));
    g_program.recalc_needed = true;
    EXPECT_EQ(raised(recalculate), Err::IllegalFormula);   // C1 comes first
    EXPECT_FALSE(g_formula_list.reorder_needed);
    EXPECT_EQ(value("B1"), "5");
    // With C1 gone, the next run gets as far as D1, whose invalid opcode raises a different error.
    // The request has to be made again, as a run that ends in an error leaves recalc_needed clear.
    erase_cell(cell_at("C1"));
    g_program.recalc_needed = true;
    EXPECT_EQ(raised(recalculate), Err::ComputationError);
}

}  // namespace
}  // namespace clc
