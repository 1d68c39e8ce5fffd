// The shared screen's graph layer: dots land in the braille bit of their
// cell, texts stand where their alignment puts them, and nothing drawn off
// the canvas reaches it.
#include <gtest/gtest.h>

#include <string>

#include "drivers/graph_canvas.h"

namespace clc {
namespace {

class GraphCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas_resize(10, 5);   // 20 x 20 dots
        canvas_clear(true);
    }
    void TearDown() override { canvas_resize(0, 0); }
    static const CanvasCell& cell(int column, int row) { return g_canvas.cells[size_t(row * 10 + column)]; }
    static std::string row_text(int row) {
        std::string text;
        for (int c = 0; c < 10; ++c) text += cell(c, row).text ? char(cell(c, row).text) : '.';
        return text;
    }
};

TEST_F(GraphCanvasTest, LinesSetTheBrailleDotsOfTheirCells) {
    canvas_set_pen(3);
    canvas_move_to(0, 0);
    canvas_line_to(1, 3);   // down the first cell: dots 1, 2, 3 and 7 of the left column, then the right
    EXPECT_EQ(cell(0, 0).dots, 0x01 | 0x02 | 0x20 | 0x80);
    EXPECT_EQ(cell(0, 0).pen, 3);
    EXPECT_EQ(canvas_glyph(cell(0, 0)), "\u28A3");
    canvas_move_to(0, 19);
    canvas_line_to(19, 19);   // the bottom dot row of every cell of the last row
    for (int c = 0; c < 10; ++c) EXPECT_EQ(cell(c, 4).dots, 0x40 | 0x80) << c;
}

TEST_F(GraphCanvasTest, TextsStandAsTheirAlignmentSays) {
    struct Case {
        int align;
        bool vertical;
        int row;
        const char* text;
    };
    // "ABC" at the point (10, 8): cell column 5, row 2.
    const Case cases[] = {
        {0, false, 2, "....ABC..."}, {1, false, 2, "......ABC."}, {3, false, 2, "..ABC....."},
        {2, false, 3, "....ABC..."}, {4, false, 1, "....ABC..."},
    };
    for (const Case& c : cases) {
        canvas_clear(false);
        canvas_text(10, 8, c.align, 0, "ABC", 3);
        EXPECT_EQ(row_text(c.row), c.text) << "alignment " << c.align;
    }
    // Vertical text reads upward, centred on the point's row.
    canvas_clear(false);
    canvas_text(10, 8, 0, -1, "ABC", 3);
    EXPECT_EQ(cell(5, 3).text, 'A');
    EXPECT_EQ(cell(5, 2).text, 'B');
    EXPECT_EQ(cell(5, 1).text, 'C');
}

TEST_F(GraphCanvasTest, LinesLeavingTheCanvasKeepTheirSlope) {
    canvas_move_to(0, 0);
    canvas_line_to(1000, 2000);   // far off, slope 2: dots (k, 2k) on the canvas
    for (int k = 0; k < 10; ++k) EXPECT_NE(cell(k / 2, 2 * k / 4).dots, 0) << k;
    EXPECT_EQ(cell(9, 4).dots, 0) << "a clamped end would bend the line to the far corner";
    canvas_clear(true);
    canvas_move_to(-2000000000, 10);
    canvas_line_to(2000000000, 10);   // across the middle row of dots
    for (int c = 0; c < 10; ++c) EXPECT_EQ(cell(c, 2).dots, 0x04 | 0x20) << c;
}

TEST_F(GraphCanvasTest, WhatFallsOffTheCanvasIsDropped) {
    canvas_move_to(-1000000, -5);
    canvas_line_to(-5, 2000000000);
    canvas_fill_box(-50, -50, 1, 1);
    canvas_text(19, 19, 1, 0, "OUTSIDE", 7);
    canvas_text(-4, 0, 0, 0, "X", 1);
    EXPECT_EQ(cell(0, 0).dots, 0x01 | 0x02 | 0x08 | 0x10);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(row_text(r), "..........");
    // Black and white: every pen draws as pen 0.
    canvas_clear(false);
    canvas_set_pen(5);
    canvas_fill_box(0, 0, 0, 0);
    EXPECT_EQ(cell(0, 0).pen, 0);
}

}  // namespace
}  // namespace clc
