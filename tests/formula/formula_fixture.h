// Helpers for the formula tests: code as hex, text written through a sink,
// and a small range-name list installed in the name hooks.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/names.h"
#include "formula/cell_address.h"
#include "formula/compiler.h"
#include "sheet/cell_ref.h"
#include "sheet/worksheet_settings.h"

namespace clc {

inline constexpr CellRef C3{2, 2};

inline std::string hex(std::span<const uint8_t> bytes) {
    std::string s;
    char two[3];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        s += two;
    }
    return s;
}

inline std::vector<uint8_t> bytes_of(const std::string& hex_text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex_text.size(); i += 2) out.push_back(uint8_t(std::stoi(hex_text.substr(i, 2), nullptr, 16)));
    return out;
}

// The code as hex, or "error at N" for a syntax error.
inline std::string compiled(const char* text, CellRef origin = C3) {
    CompileResult r = compile_formula(text, origin);
    if (!r.ok) return "error at " + std::to_string(r.error_position);
    return hex({g_compile_buffer.data(), r.length});
}

// Collects what a TextSink writes.
inline std::string g_sink_text;
inline void sink(char c) { g_sink_text += c; }

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override { reset_names(g_range_names); }
    void TearDown() override { reset_names(g_range_names); }
    static void define_name(std::string_view name, CellRange range) { test::define_range_name(std::string(name).c_str(), range); }
};

}  // namespace clc
