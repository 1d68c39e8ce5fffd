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

#include "formula/cell_address.h"
#include "formula/compiler.h"
#include "formula/range_name_hooks.h"
#include "sheet/cell_ref.h"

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

// Range names, sorted, found by the rules of the name list: up to 15
// characters compared, text upper-cased; in a formula a name may also end
// before an operator character.
struct TestName {
    std::string name;
    CellRange range;
};
inline std::vector<TestName> g_test_names;

inline std::optional<NameMatch> find_test_name(const char* text, TextContext context) {
    for (const TestName& n : g_test_names) {
        size_t i = 0;
        while (i < n.name.size() && std::toupper(static_cast<unsigned char>(text[i])) == n.name[i]) ++i;
        if (i < n.name.size()) continue;
        const char after = text[i];
        if (after == '\0' || (context == TextContext::Formula && kFormulaNameEnds.find(after) != std::string_view::npos))
            return NameMatch{n.range, text + i};
    }
    return std::nullopt;
}

inline const char* name_of_test_range(const CellRange& range) {
    for (const TestName& n : g_test_names)
        if (n.range == range) return n.name.c_str();
    return nullptr;
}

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_test_names.clear();
        g_range_name_hooks = {find_test_name, name_of_test_range};
    }
    void TearDown() override {
        g_test_names.clear();
        g_range_name_hooks = {};
    }
    // Names must be given in alphabetical order.
    static void define_name(std::string name, CellRange range) { g_test_names.push_back({std::move(name), range}); }
};

}  // namespace clc
