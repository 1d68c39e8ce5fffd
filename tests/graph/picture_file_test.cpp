// The picture file's bytes for small graphs.
#include <algorithm>

#include "graph/picture_file.h"
#include "graph_fixture.h"

namespace clc::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A PictureRecords holds these 19 bytes before anything is drawn, so the expected pictures below
// are built by appending to a copy.
const Bytes kHeader = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44, 0x00,
                       0x00, 0x00, 0x00, 0x0C, 0x7F, 0x09, 0x06, 0xA7, 0x01};

class PictureTest : public GraphTest {
protected:
    // Draws the current graph into new records, so a test sets up graph() first and may call this
    // again after changing it.
    Bytes picture() {
        PictureRecords records;
        draw_graph_to(records, picture_geometry(), graph(), true);
        // Appends the closing 0x60, so it has to come before the bytes are taken.
        records.finish();
        return records.bytes();
    }
};

// Looks for the part at any byte offset, without splitting the picture into records. When nothing
// matches, search gives an empty range at the end, which is what the comparison detects.
bool contains(const Bytes& all, const Bytes& part) {
    return std::ranges::search(all, part).begin() != all.end();
}

TEST_F(PictureTest, LineGraphStartsWithColourFrameAndTitleFonts) {
    // Puts 1 in A1 and 2 in A2, the two cells that range A covers below.
    keys("1~{DOWN}2~");
    set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
    set_title_text(graph(), Title::First, "Hi");
    const Bytes bytes = picture();
    Bytes expected = kHeader;
    // Words are high byte first, with y counted from the top: 230 is stored as 2310 - 230 = 2080,
    // or 0x08 0x20, and 2010 as 300, or 0x01 0x2C.
    const Bytes start = {
        0xB0,                                  // colour 0
        0xA0, 0x01, 0x90, 0x08, 0x20,          // move to 400, 2310 - 230
        0xA2, 0x0B, 0xB8, 0x08, 0x20,          // line to 3000, 230
        0xA2, 0x0B, 0xB8, 0x01, 0x2C,          // 3000, 2010
        0xA2, 0x01, 0x90, 0x01, 0x2C,          // 400, 2010
        0xA2, 0x01, 0x90, 0x08, 0x20,          // back
        0xA7, 0x00, 0xAC, 0x00, 0x8C, 0x00, 0x78,             // font 0, size 140 x 120
        0xA0, 0x06, 0xA4, 0x09, 0x06, 0xA8, 0x02, 'H', 'i', 0x00,   // (1700, 0), below
        0xA7, 0x01, 0xAC, 0x00, 0x46, 0x00, 0x3C,             // font 1, size 70 x 60
    };
    expected.insert(expected.end(), start.begin(), start.end());
    // Stops the test if the picture is shorter than the expected start, since the iterator
    // arithmetic in the next check would otherwise run past its end.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + expected.size()), expected);
    EXPECT_EQ(bytes.back(), 0x60);
    // Empty titles still give a text record of no bytes: the X-axis title,
    // vertical Y-axis title (code 2 + 16).
    EXPECT_TRUE(contains(bytes, {0xA8, 0x02, 0x00}));
    EXPECT_TRUE(contains(bytes, {0xA8, 0x12, 0x00}));
}

TEST_F(PictureTest, RecordsOfEachType) {
    struct Case {
        GraphType type;
        bool colour;
        Bytes record;   // a record the picture must hold
    };
    // The pie label joins the X value 1 with its share. 33.3% is 1 / (1 + 2), so the -2 in A2
    // counts by its size, not its sign.
    const Case cases[] = {
        {GraphType::Line, false, {0xB1}},                 // range colour A, even in B&W
        {GraphType::Bar, true, {0x30, 0x03}},             // a filled box
        {GraphType::StackedBar, true, {0x30, 0x03}},
        {GraphType::XY, false, {0xA8, 0x02, '0'}},        // X scale numbers
        {GraphType::Pie, false, {'1', ' ', '(', '3', '3', '.', '3', '%', ')', 0x00}},
    };
    // Fills A1 with 1, A2 with -2, B2 with 3 and B1 with 4. Both ranges set below take column A,
    // so X and A hold the same values.
    keys("1~{DOWN}-2~{RIGHT}3~{UP}4~");
    for (const Case& c : cases) {
        // Has to come before the setters: it replaces the whole record, so no setting of the
        // previous case is left and those made after it stay.
        graph() = reset_graph_record();
        set_graph_type(graph(), c.type);
        set_graph_colour(graph(), c.colour);
        set_graph_range(graph(), kXRange, range_of(0, 0, 1));
        set_graph_range(graph(), data_range_index(0), range_of(0, 0, 1));
        const Bytes bytes = picture();
        EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), bytes.begin())) << int(c.type);
        EXPECT_TRUE(contains(bytes, c.record)) << int(c.type);
        EXPECT_EQ(bytes.back(), 0x60) << int(c.type);
    }
}

// Each operation's record after the header: big-endian words, y stored as
// 2310 - y (character sizes are not mirrored).
TEST(PictureRecordsTest, EachOperationWritesItsRecord) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*write)(PictureRecords&);
        Bytes record;
    };
    // For y = 10 the word is 2300, or 0x08 0xFC. A text writes a move first, then its code, to
    // which vertical adds 16: Above is 4, so 0x14. The box lists its four corners, with y = 2 and
    // 4 stored as 2308 and 2306.
    const Case cases[] = {
        {"colour", [](PictureRecords& p) { p.set_colour(6); }, {0xB6}},
        {"move", [](PictureRecords& p) { p.move_to(300, 10); }, {0xA0, 0x01, 0x2C, 0x08, 0xFC}},
        {"line", [](PictureRecords& p) { p.line_to(0, 2310); }, {0xA2, 0x00, 0x00, 0x00, 0x00}},
        {"font", [](PictureRecords& p) { p.text_font(0); }, {0xA7, 0x00}},
        {"size", [](PictureRecords& p) { p.char_size(140, 120); }, {0xAC, 0x00, 0x8C, 0x00, 0x78}},
        {"text", [](PictureRecords& p) { p.text(1, 2, TextAlign::Left, false, "ab"); },
         {0xA0, 0x00, 0x01, 0x09, 0x04, 0xA8, 0x03, 'a', 'b', 0x00}},
        {"vertical", [](PictureRecords& p) { p.text(1, 2, TextAlign::Above, true, ""); },
         {0xA0, 0x00, 0x01, 0x09, 0x04, 0xA8, 0x14, 0x00}},
        {"box", [](PictureRecords& p) { p.fill_box(1, 2, 3, 4); },
         {0x30, 0x03, 0x00, 0x01, 0x09, 0x04, 0x00, 0x01, 0x09, 0x02, 0x00, 0x03, 0x09, 0x02, 0x00, 0x03, 0x09, 0x04}},
        {"end", [](PictureRecords& p) { p.finish(); }, {0x60}},
    };
    for (const Case& c : cases) {
        // New records for each case, compared whole, so a stray byte before or after the operation
        // fails too. The closing 0x60 appears just where the case itself calls finish().
        PictureRecords picture;
        c.write(picture);
        Bytes expected = kHeader;
        expected.insert(expected.end(), c.record.begin(), c.record.end());
        EXPECT_EQ(picture.bytes(), expected) << c.what;
    }
}

// No range is set here, so the drawing adds nothing: the result is still a complete picture, the
// header followed directly by the end byte.
TEST_F(PictureTest, TooFewDataGivesAnEmptyPicture) {
    Bytes expected = kHeader;
    expected.push_back(0x60);
    EXPECT_EQ(picture(), expected);
}

}  // namespace
}  // namespace clc::test
