// A fresh worksheet for evaluation and recalculation tests, cells entered as
// a user types them, and values shown as short text ("ERR", "NA", "2.5").
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/number_reader.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "support/cells.h"
#include "support/fresh_worksheet.h"

namespace clc {

using test::cell_at;
using test::raised;

inline std::string shown(const ExtReal& x) {
    if (is_err(x)) return "ERR";
    if (is_na(x)) return "NA";
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", to_double(x));
    return text;
}

class EvalTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }

    static void fresh() { test::fresh_cells(); }

    // An entry as cell entry stores it: a number, a label with its prefix,
    // or a formula (a leading "+" is not part of its text).
    static void put(std::string_view cell, const char* entry) {
        const CellRef ref = cell_at(cell);
        if (std::string_view("'\"^\\").find(entry[0]) != std::string_view::npos) {
            store_label(ref, entry);
            return;
        }
        if (const char* end = read_number(entry); end && *end == '\0') {
            store_number(ref);
            return;
        }
        const char* text = entry[0] == '+' ? entry + 1 : entry;
        const CompileResult r = compile_formula(text, ref);
        ASSERT_TRUE(r.ok) << entry;
        store_formula(ref, g_compile_buffer.data(), r.length);
    }

    // The value of typed formula text evaluated at a cell, as the CALC key
    // gets it.
    static std::string eval(const char* text, std::string_view cell = "A1") {
        const CompileResult r = compile_formula(text, cell_at(cell));
        EXPECT_TRUE(r.ok) << text;
        if (!r.ok) return "syntax error";
        reset_number_stack();
        run_code(g_compile_buffer.data(), r.length, cell_at(cell));
        EXPECT_EQ(stack_depth(), 1) << text;
        return shown(pop_real());
    }

    // Code bytes run as a formula record of their own at A1.
    static void evaluate_bytes(const std::vector<uint8_t>& code, std::string_view cell = "A1") {
        static const uint8_t kNoCode = 0;
        const uint8_t* bytes = code.empty() ? &kNoCode : code.data();
        evaluate_formula_cell(store_formula(cell_at(cell), bytes, uint16_t(code.size())));
    }

    static Location record_of(std::string_view cell) { return get_cell(cell_at(cell)).block; }

    // What a cell shows: a formula its last value, other cells as operands see them.
    static std::string value(std::string_view cell) { return shown(cell_real(cell_at(cell))); }

    static void recalc() {
        g_program.recalc_needed = true;
        recalculate();
    }
};

}  // namespace clc
