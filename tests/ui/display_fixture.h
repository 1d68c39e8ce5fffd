// A fresh worksheet shown on a fake screen of the given size, and helpers
// to fill cells the way entries and format commands leave them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formula/compiler.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "screen_fake.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "support/cells.h"
#include "support/fresh_worksheet.h"
#include "ui/display_window.h"
#include "ui/indicators.h"
#include "ui/screen_output.h"
#include "ui/worksheet_display.h"

namespace clc::test {

inline CellRef cell(std::string_view address) { return cell_at(address); }

inline void label(std::string_view address, std::string_view text) { store_label(cell(address), text); }

inline void number(std::string_view address, double value, uint8_t format = 0xFF) {
    push_double(value);
    store_number(cell(address));
    set_cell_format(cell(address), format);
}

// A formula as typed (without its leading "+"), showing value.
inline void formula(std::string_view address, const char* text, double value, uint8_t format = 0xFF) {
    CompileResult code = compile_formula(text, cell(address));
    ASSERT_TRUE(code.ok) << text;
    Location record = store_formula(cell(address), g_compile_buffer.data(), code.length);
    set_formula_value(record, value);
    set_cell_format(cell(address), format);
}

inline void point_at(std::string_view address) { put_pointer(address); }

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override { start(80, 25); }

    static void start(int columns, int rows) {
        install_fake_screen(columns, rows);
        g_program = {};
        reset_output();
        reset_indicators();
        fresh_worksheet();
    }

    // A screen row as the harness prints it: trailing blanks removed.
    static std::string shown(int row) { return screen_row_text(g_screen, row); }
};

}  // namespace clc::test
