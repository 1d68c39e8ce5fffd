// READY mode on the harness: a fresh worksheet on the virtual screen, keys
// from a script, and a stand-in for the main loop (screen update, one READY
// entry, the resume point) that runs until the script is used up.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "drivers/backends.h"
#include "drivers/drivers.h"
#include "drivers/harness.h"
#include "drivers/screen_model.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"
#include "ui/indicators.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/ready_mode.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc::test {

// "B12" -> column 1, row 11.
inline CellRef at(std::string_view address) {
    int col = 0;
    size_t i = 0;
    while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z') col = col * 26 + (address[i++] - 'A' + 1);
    return {static_cast<uint16_t>(col - 1), static_cast<uint16_t>(std::stoi(std::string(address.substr(i))) - 1)};
}

inline CellRef pointer() { return {current_window().pointer_column, current_window().pointer_row}; }

inline void put_pointer(std::string_view address) {
    CellRef c = at(address);
    current_window().pointer_column = c.col;
    current_window().pointer_row = c.row;
}

inline std::string label_of(std::string_view address) {
    Cell c = get_cell(at(address));
    return c.type == CellType::Label ? std::string(label_text(c.block)) : std::string();
}

class ReadyTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_worksheet_memory_size(kMaxWorksheetMemory);
        reset_worksheet_memory();
        reset_formula_list();
        set_global_protection(false);
        reset_number_stack();
        g_program = {};
        reset_recalculation();
        reset_keyboard();
        reset_entry_settings();
        g_key_hooks = {};
        g_ready_hooks = {};
        g_editor_hooks = {};
        take_last_error();
        type("");
        reset_screen(kWidth, kHeight);
        reset_output();
        reset_indicators();
        reset_display();
    }

    void TearDown() override {
        stop_harness();
        g_drivers.td = nullptr;
        g_drivers.kb = nullptr;
    }

    // A new key script; the beeps are counted from here.
    static void type(std::string_view keys) {
        std::string refused = start_harness({.columns = kWidth, .rows = kHeight, .keys = keys});
        ASSERT_EQ(refused, "");
        g_drivers.td = &kHarnessDisplay;
        g_drivers.kb = &kHarnessKeyboard;
        g_drivers.columns = kWidth;
        g_drivers.rows = kHeight;
        g_drivers.cells = kWidth * kHeight;
        g_screen.beeps = 0;
    }

    // The main loop until the keys run out; counts the errors reported.
    int run(std::string_view keys) {
        type(keys);
        return run_typed();
    }

    static int run_typed() {
        int errors = 0;
        try {
            for (;;) {
                try {
                    update_screen();
                    ready_entry(true);
                } catch (const ResumeMainLoop&) {
                    ++errors;
                    output_to_screen();
                    g_program.macro_state = MacroState::Off;
                    g_program.cmd_indicator = false;
                }
            }
        } catch (const KeyScriptEnded&) {
        }
        return errors;
    }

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
};

}  // namespace clc::test
