#include "graph/picture_file.h"

#include "files/file_names.h"
#include "files/file_layer.h"
#include "graph/graph_draw.h"
#include "graph/graph_settings.h"

namespace clc {
namespace {

constexpr uint8_t kHeaderStart[] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44, 0x00, 0x00, 0x00, 0x00};

enum Record : uint8_t {
    kBox = 0x30,
    kEnd = 0x60,
    kMoveTo = 0xA0,
    kLineTo = 0xA2,
    kFont = 0xA7,
    kText = 0xA8,
    kCharSize = 0xAC,
    kColour = 0xB0,
};
constexpr uint8_t kBoxCorners = 3;
constexpr uint8_t kVerticalText = 16;

}  // namespace

PictureRecords::PictureRecords() {
    bytes_.assign(std::begin(kHeaderStart), std::end(kHeaderStart));
    word(kPictureWidth);
    word(kPictureHeight);
    text_font(1);
}

void PictureRecords::word(int value) {
    bytes_.push_back(uint8_t(value >> 8));
    bytes_.push_back(uint8_t(value));
}

void PictureRecords::point(int x, int y) {
    word(x);
    word(kPictureHeight - y);
}

void PictureRecords::set_colour(int colour) { bytes_.push_back(uint8_t(kColour + colour)); }

void PictureRecords::move_to(int x, int y) {
    bytes_.push_back(kMoveTo);
    point(x, y);
}

void PictureRecords::line_to(int x, int y) {
    bytes_.push_back(kLineTo);
    point(x, y);
}

void PictureRecords::text(int x, int y, TextAlign align, bool vertical, std::string_view text) {
    move_to(x, y);
    bytes_.push_back(kText);
    bytes_.push_back(uint8_t(uint8_t(align) + (vertical ? kVerticalText : 0)));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
}

void PictureRecords::fill_box(int x1, int y1, int x2, int y2) {
    bytes_.push_back(kBox);
    bytes_.push_back(kBoxCorners);
    point(x1, y1);
    point(x1, y2);
    point(x2, y2);
    point(x2, y1);
}

void PictureRecords::text_font(int font) {
    bytes_.push_back(kFont);
    bytes_.push_back(uint8_t(font));
}

void PictureRecords::char_size(int width, int height) {
    bytes_.push_back(kCharSize);
    word(width);
    word(height);
}

void PictureRecords::finish() { bytes_.push_back(kEnd); }

bool save_picture(std::string_view name) {
    PictureRecords picture;
    const bool drawn = draw_graph_to(picture, picture_geometry(), current_graph(), true);
    picture.finish();
    create_output(FileKind::Graph, name);
    write_bytes(picture.bytes());
    finish_output();
    return drawn;
}

}  // namespace clc
