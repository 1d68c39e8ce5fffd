// The picture file: the drawing operations as a stream of records in a
// 3199 x 2310 space. 16-bit numbers are big-endian; y is stored as
// 2310 - y, so that stored y grows upward.
//
//   header   01 00 00 00 01 00 08 00 44 00 00 00 00, width 3199, height
//            2310, then A7 01 (text font 1)
//   A0 x y          move to          A2 x y        line to
//   A7 f            text font        AC w h        character size (not mirrored)
//   A8 c text 00    text: c = alignment, + 16 when vertical; after a move to its point
//   B0+c            set colour c
//   30 03 x1 y1 x1 y2 x2 y2 x2 y1    filled box
//   60              end of picture
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graph/graph_output.h"

namespace clc {

inline constexpr int kPictureWidth = 3199;
inline constexpr int kPictureHeight = 2310;

// Collects the records of one picture; bytes() is the header, the records
// and, after finish(), the end record.
class PictureRecords final : public GraphOutput {
public:
    PictureRecords();
    void set_colour(int colour) override;
    void move_to(int x, int y) override;
    void line_to(int x, int y) override;
    void text(int x, int y, TextAlign align, bool vertical, std::string_view text) override;
    void fill_box(int x1, int y1, int x2, int y2) override;
    void text_font(int font) override;
    void char_size(int width, int height) override;
    void finish();
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    void word(int value);
    void point(int x, int y);
};

// Reads a picture file's records after its header in order and draws each
// into out, y as the drawing code has it (0 at the top); a move and the text
// after it are one text at that point. Reading stops at the end record; what
// follows it (the file layer's padding) is not looked at. Every record is
// checked against the bytes that are left. Returns an empty string, or what
// is wrong and where; what came before the fault has been drawn.
std::string replay_picture(std::span<const uint8_t> bytes, GraphOutput& out);

// Draws the current graph into a new picture file of that name (through the
// file layer: create_output, the records, finish_output). False when there
// were too few data: the file then holds an empty picture.
bool save_picture(std::string_view name);

}  // namespace clc
