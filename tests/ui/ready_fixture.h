// READY mode on the harness: a fresh worksheet on the virtual screen, keys
// from a script, and the main loop until the script is used up.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sheet/formula_list.h"
#include "support/cells.h"
#include "support/harness_session.h"
#include "ui/cell_entry.h"
#include "ui/worksheet_display.h"

namespace clc::test {

inline CellRef at(std::string_view address) { return cell_at(address); }
inline std::string label_of(std::string_view address) { return label_at(address); }

class ReadyTest : public ::testing::Test {
protected:
    void SetUp() override {
        kHarness.start();
        type("");
    }

    void TearDown() override { kHarness.end(); }

    // A new key script; the beeps are counted from here.
    static void type(std::string_view keys) { kHarness.type(keys); }

    // The main loop until the keys run out; counts the errors reported.
    static int run(std::string_view keys) { return kHarness.run(keys).errors; }
    static int run_typed() { return kHarness.run_typed().errors; }

    static std::string row(int r) { return screen_row_text(g_screen, r); }
    // The mode indicator's five characters.
    static std::string mode_field() {
        std::string s;
        for (int c = kWidth - 5; c < kWidth; ++c) s += static_cast<char>(g_screen.cells[c].ch);
        return s;
    }
    static int beeps() { return g_screen.beeps; }

    static constexpr int kWidth = 80;
    static constexpr int kHeight = 25;
    static constexpr HarnessSession kHarness{kWidth, kHeight};
};

}  // namespace clc::test
