/*
 * Writes and reads the picture format through the same GraphOutput interface the drawing code
 * uses. Saving lets the drawing code append records to a byte vector, closes it with the end
 * record and then hands the whole vector to the file layer. Replaying walks such bytes with a
 * cursor and calls the matching operation on another output, undoing the y mirroring on the way.
 * Writer and reader share the constants below, so a changed record must be changed on both sides.
 */
#include "graph/picture_file.h"

#include <algorithm>
#include <cstring>

#include "files/file_names.h"
#include "files/file_layer.h"
#include "graph/graph_draw.h"
#include "graph/graph_settings.h"
#include "number/number_stack.h"
#include "ui/indicators.h"

namespace clc {
namespace {

constexpr uint8_t kHeaderStart[] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44, 0x00, 0x00, 0x00, 0x00};

// The first byte of each record. kColour is the base of sixteen codes, B0 to BF, with the colour
// in the low four bits.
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
// Added to the alignment code as a flag: alignment 2 is stored as 2, or as 18 when vertical.
constexpr uint8_t kVerticalText = 16;

}  // namespace

// The header is written on construction, so records can follow at once. Its length and content
// must agree with kHeaderBytes and the checks in replay_picture.
PictureRecords::PictureRecords() {
    bytes_.assign(std::begin(kHeaderStart), std::end(kHeaderStart));
    word(kPictureWidth);
    word(kPictureHeight);
    text_font(1);
}

// High byte first: 3199 becomes 0C 7F. Only the low 16 bits are kept, so values must lie in 0 to
// 65535 to read back unchanged.
void PictureRecords::word(int value) {
    bytes_.push_back(uint8_t(value >> 8));
    bytes_.push_back(uint8_t(value));
}

// The top edge, y = 0, is stored as 2310 and y = 2310 as 0. Every point passes through here, so
// callers keep y growing downward.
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

// The text record has no coordinates of its own, so the move must come directly before it. The
// zero byte is the only mark of the text's end, hence the text itself must not contain one.
void PictureRecords::text(int x, int y, TextAlign align, bool vertical, std::string_view text) {
    move_to(x, y);
    bytes_.push_back(kText);
    bytes_.push_back(uint8_t(uint8_t(align) + (vertical ? kVerticalText : 0)));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
}

// The corners go round the outline, so the first and third are opposite; the reader rebuilds the
// box from those two.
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

// Sizes go through word and not point, since a height must not be mirrored.
void PictureRecords::char_size(int width, int height) {
    bytes_.push_back(kCharSize);
    word(width);
    word(height);
}

void PictureRecords::finish() { bytes_.push_back(kEnd); }

namespace {

// A cursor over the bytes that refuses to read past their end.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t offset() const { return at_; }
    size_t left() const { return bytes_.size() - at_; }
    bool has(size_t n) const { return left() >= n; }
    // Unchecked, as are word and point: the caller asks has first.
    uint8_t byte() { return bytes_[at_++]; }
    int word() {
        // The high byte is read in its own statement because the order in which the operands of |
        // are evaluated is not fixed.
        const int high = byte();
        return high << 8 | byte();
    }
    // x and the stored y of a point, y turned back to grow downward.
    void point(int& x, int& y) {
        x = word();
        y = kPictureHeight - word();
    }
    std::span<const uint8_t> rest() const { return bytes_.subspan(at_); }
    void skip(size_t n) { at_ += n; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// 13 fixed bytes, two for the width, two for the height and two for the font record: 19.
constexpr size_t kHeaderBytes = sizeof(kHeaderStart) + 6;   // the sizes and the first font record
constexpr size_t kPointBytes = 4;

std::string fault(const RecordReader& r, const char* what) {
    return std::string(what) + " at byte " + std::to_string(r.offset());
}

}  // namespace

std::string replay_picture(std::span<const uint8_t> bytes, GraphOutput& out) {
    RecordReader r(bytes);
    // The length test comes first, since neither the comparison nor the reads below check for the
    // end.
    if (!r.has(kHeaderBytes) || !std::equal(std::begin(kHeaderStart), std::end(kHeaderStart), bytes.begin()))
        return "not a picture file";
    r.skip(sizeof(kHeaderStart));
    // The order matters: || works from left to right and each operand consumes the next bytes of
    // the header.
    if (r.word() != kPictureWidth || r.word() != kPictureHeight || r.byte() != kFont || r.byte() != 1)
        return "not a picture file";
    int pen_x = 0, pen_y = 0;
    while (r.has(1)) {
        const size_t start = r.offset();
        const uint8_t kind = r.byte();
        auto need = [&](size_t n) { return r.has(n); };
        // Names the byte where the record began, not the one where the data ran out.
        auto cut_short = [&] {
            RecordReader at(bytes);
            at.skip(start);
            return fault(at, "record cut short");
        };
        if (kind == kEnd) return {};
        if (kind >= kColour && kind < kColour + 16) {
            out.set_colour(kind - kColour);
        } else if (kind == kMoveTo || kind == kLineTo) {
            if (!need(kPointBytes)) return cut_short();
            // The pen is kept even when no move is passed on, because a text record takes its
            // position from it.
            r.point(pen_x, pen_y);
            // A move to a text's point is part of the text.
            const bool text_follows = r.has(1) && r.rest()[0] == kText;
            if (kind == kLineTo) out.line_to(pen_x, pen_y);
            else if (!text_follows) out.move_to(pen_x, pen_y);
        } else if (kind == kFont) {
            if (!need(1)) return cut_short();
            out.text_font(r.byte());
        } else if (kind == kCharSize) {
            if (!need(kPointBytes)) return cut_short();
            // Two statements fix the order; as two arguments of one call the words could be read
            // in either order.
            const int width = r.word();
            out.char_size(width, r.word());
        } else if (kind == kText) {
            if (!need(1)) return cut_short();
            const uint8_t code = r.byte();
            const auto rest = r.rest();
            // The search is limited to the bytes left, so a text without its zero byte is reported
            // as cut short.
            const auto* end = static_cast<const uint8_t*>(std::memchr(rest.data(), 0, rest.size()));
            if (end == nullptr) return cut_short();
            const size_t length = size_t(end - rest.data());
            // With the vertical flag removed, any other stray bit makes the value too large and is
            // refused below.
            const uint8_t align = code & ~kVerticalText;
            if (align > uint8_t(TextAlign::Above)) return fault(r, "unknown text alignment");
            out.text(pen_x, pen_y, TextAlign(align), (code & kVerticalText) != 0,
                     std::string_view(reinterpret_cast<const char*>(rest.data()), length));
            r.skip(length + 1);
        } else if (kind == kBox) {
            // The corner count and four points: 17 bytes.
            if (!need(1 + 4 * kPointBytes)) return cut_short();
            if (r.byte() != kBoxCorners) return fault(r, "damaged box record");
            int x1, y1, x2, y2, x, y;
            r.point(x1, y1);
            // The second and fourth corners are read into x and y merely to get past them.
            r.point(x, y);
            r.point(x2, y2);
            r.point(x, y);
            out.fill_box(x1, y1, x2, y2);
        } else {
            RecordReader at(bytes);
            at.skip(start);
            return fault(at, "unknown record");
        }
    }
    return fault(r, "picture ends without its end record");
}

bool save_picture(std::string_view name) {
    show_wait();
    reset_number_stack();
    PictureRecords picture;
    // The picture is complete in memory before the output file is created, and it is written even
    // when drawn is false.
    const bool drawn = draw_graph_to(picture, picture_geometry(), current_graph(), true);
    picture.finish();
    create_output(FileKind::Graph, name);
    write_bytes(picture.bytes());
    finish_output();
    return drawn;
}

}  // namespace clc
