// A worksheet filled through the keyboard, and a graphics destination that
// records the operations it is given.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/graph_draw.h"
#include "graph/graph_settings.h"
#include "support/harness_session.h"

namespace clc::test {

struct Recorded {
    std::string op;   // "colour", "move", "line", "text", "box"
    int a = 0, b = 0, c = 0, d = 0;
    std::string text;
};

class RecordingOutput final : public GraphOutput {
public:
    std::vector<Recorded> ops;
    void set_colour(int colour) override { ops.push_back({"colour", colour}); }
    void move_to(int x, int y) override { ops.push_back({"move", x, y}); }
    void line_to(int x, int y) override { ops.push_back({"line", x, y}); }
    void text(int x, int y, TextAlign align, bool vertical, std::string_view t) override {
        ops.push_back({"text", x, y, int(align), vertical, std::string(t)});
    }
    void fill_box(int x1, int y1, int x2, int y2) override { ops.push_back({"box", x1, y1, x2, y2}); }

    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& r : ops)
            if (r.op == "text") all.push_back(r.text);
        return all;
    }
    int count(std::string_view op) const {
        int n = 0;
        for (const auto& r : ops) n += r.op == op;
        return n;
    }
};

class GraphTest : public ::testing::Test {
protected:
    HarnessSession session;
    void SetUp() override { session.start(); }
    void TearDown() override { session.end(); }
    // Keys typed in READY; the graph settings are what they leave.
    LoopOutcome keys(std::string_view typed) { return session.run(typed); }
    GraphRecord& graph() { return current_graph(); }
};

inline CellRange range_of(uint16_t col, uint16_t first_row, uint16_t last_row) {
    return {col, first_row, col, last_row};
}

}  // namespace clc::test
