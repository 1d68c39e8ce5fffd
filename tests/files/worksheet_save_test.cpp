// What Save and Xtract write: the records, their order, their lengths and
// their bytes.
#include <gtest/gtest.h>

#include "worksheet_test_support.h"

namespace clc {
namespace {

using testing::cell_prefix;
using testing::FileRecord;
using testing::range_s;
using testing::records_of;
using testing::u16s;
using testing::u64s;
using testing::u8s;

// Type and data length of one record, without the four bytes of its head, so that a whole file's
// layout can be compared as a list.
struct Shape {
    uint16_t type;
    size_t length;
    friend bool operator==(const Shape&, const Shape&) = default;
};

// googletest calls this to show a Shape in a failure message; without it the raw bytes would be
// printed. The stream is set back to decimal because std::hex stays in force.
void PrintTo(const Shape& s, std::ostream* os) { *os << "{0x" << std::hex << s.type << ", " << std::dec << s.length << "}"; }

std::vector<Shape> shapes(const std::vector<FileRecord>& records) {
    std::vector<Shape> out;
    for (const FileRecord& r : records) out.push_back({r.type, r.data.size()});
    return out;
}

// Gives the first record of the type, as a reference into the vector passed in, so that vector has
// to outlive the result. When there is none, the static record with empty data is returned, and a
// comparison with expected bytes fails instead of reading past the end.
const FileRecord& find(const std::vector<FileRecord>& records, uint16_t type) {
    for (const FileRecord& r : records)
        if (r.type == type) return r;
    static const FileRecord none{0xFFFF, ""};
    return none;
}

// Keeps the file's order, which the tests rely on when they index the result.
std::vector<FileRecord> of_type(const std::vector<FileRecord>& records, uint16_t type) {
    std::vector<FileRecord> out;
    for (const FileRecord& r : records)
        if (r.type == type) out.push_back(r);
    return out;
}

// Settings after the windows and names, in the order written.
const std::vector<Shape> kTrailingShapes = {{0x18, 25}, {0x19, 25}, {0x1A, 8},   {0x30, 1},   {0x1C, 8},  {0x1B, 8},
                                            {0x1D, 9},  {0x23, 9},  {0x20, 16},  {0x24, 1},   {0x25, 242}, {0x26, 242},
                                            {0x27, 40}, {0x28, 10}, {0x29, 1},   {0x2A, 16},  {0x2D, 437}};

std::vector<Shape> operator+(std::vector<Shape> a, const std::vector<Shape>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SaveTest : public testing::WorksheetFileTest {};

TEST_F(SaveTest, EmptyWorksheetWritesEverySettingAndAnOpenUsedRange) {
    save_all();
    std::string tail;
    const std::string bytes = file();
    const std::vector<FileRecord> recs = records_of(bytes, &tail);

    // Used range, five one-byte settings and one window record. With a single window, neither a
    // second window record nor the number of the current window is written.
    const std::vector<Shape> leading = {{0, 2}, {6, 8}, {0x2F, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 31}};
    EXPECT_EQ(shapes(recs), (leading + kTrailingShapes + std::vector<Shape>{{1, 0}}));

    EXPECT_EQ(find(recs, 0).data, u16s(1028));
    // With no cells the range starts at A1 and ends at 0xFFFF, 0xFFFF, which tells the reader that
    // nothing is used.
    EXPECT_EQ(find(recs, 6).data, range_s(0, 0, 0xFFFF, 0xFFFF));
    EXPECT_EQ(find(recs, 0x2F).data, u8s(1));
    EXPECT_EQ(find(recs, 2).data, u8s(0xFF));   // automatic
    EXPECT_EQ(find(recs, 3).data, u8s(0));      // natural
    EXPECT_EQ(find(recs, 4).data, u8s(0));      // not split
    EXPECT_EQ(find(recs, 5).data, u8s(0xFF));   // synchronised
    // Pointer A1, General, width 9, 8 columns fit in 72, 20 rows, placed at 4,4.
    EXPECT_EQ(find(recs, 7).data, u16s(0) + u16s(0) + u16s(0x71) + u16s(9) + u16s(8) + u16s(20) + std::string(12, '\0') +
                                      u16s(4) + u16s(4) + u16s(72) + u8s(0));
    // An unset range has 0xFFFF in both columns and 0 in both rows; three of them after a zero
    // byte make up the 25 bytes of record 0x18.
    const std::string unset = range_s(0xFFFF, 0, 0xFFFF, 0);
    EXPECT_EQ(find(recs, 0x18).data, u8s(0) + unset + unset + unset);
    EXPECT_EQ(find(recs, 0x1A).data, unset);
    EXPECT_EQ(find(recs, 0x24).data, u8s(0));
    EXPECT_EQ(find(recs, 0x27).data, std::string(40, '\0'));
    // Left, right, page length, top and bottom, in that order.
    EXPECT_EQ(find(recs, 0x28).data, u16s(4) + u16s(76) + u16s(66) + u16s(2) + u16s(2));
    EXPECT_EQ(find(recs, 0x29).data, "'");
    const std::string graph = find(recs, 0x2D).data;
    EXPECT_EQ(graph.substr(0, 8), unset);
    EXPECT_EQ(graph[104], 4);                             // Line
    EXPECT_EQ(graph.substr(107, 6), std::string(6, 3));   // both lines and symbols
    EXPECT_EQ(graph.substr(433, 4), "\x71\x71" + u16s(1));

    // The file is filled up to a multiple of 128 bytes: after the end record comes one 0x1A, then
    // zeros.
    EXPECT_EQ(bytes.size() % 128, 0u);
    EXPECT_EQ(tail[0], '\x1a');
    EXPECT_EQ(tail.substr(1), std::string(tail.size() - 1, '\0'));
}

TEST_F(SaveTest, CellsAreWrittenRowByRowWithTheirFormats) {
    testing::put_integer({1, 0}, -7, 0x02);          // B1
    testing::put_label({0, 1}, "'Total");            // A2
    testing::put_number({2, 1}, 2.5);                // C2
    const std::vector<uint8_t> code = testing::cellref_code(1, 0);   // +$B$1
    testing::put_formula({3, 2}, code, 42);                                     // D3
    // Set last and yet written before D3, since both are in row 3 and column A comes first.
    set_cell_format({0, 2}, 0x72);   // A3: a blank that only carries a date format
    save_all();
    const std::vector<FileRecord> recs = records_of(file());

    std::vector<FileRecord> cells;
    for (const FileRecord& r : recs)
        if (r.type >= 0x0C && r.type <= 0x10) cells.push_back(r);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0].type, 0x0D);
    // Integers are stored as 16-bit two's complement, so -7 is written as 0xFFF9, low byte first.
    EXPECT_EQ(cells[0].data, cell_prefix(0x02, 1, 0) + u16s(uint16_t(-7)));
    EXPECT_EQ(cells[1].type, 0x0F);
    EXPECT_EQ(cells[1].data, cell_prefix(0xFF, 0, 1) + "'Total" + '\0');
    EXPECT_EQ(cells[2].type, 0x0E);
    EXPECT_EQ(cells[2].data, cell_prefix(0xFF, 2, 1) + u64s(0x4004000000000000));
    EXPECT_EQ(cells[3].type, 0x0C);
    EXPECT_EQ(cells[3].data, cell_prefix(0x72, 0, 2));
    EXPECT_EQ(cells[4].type, 0x10);
    // After the prefix come the value as a double (42.0), the length of the code and the code
    // itself: opcode, four operand bytes and END make 6.
    EXPECT_EQ(cells[4].data, cell_prefix(0xFF, 3, 2) + u64s(0x4045000000000000) + u16s(6) +
                                 std::string(code.begin(), code.end()));
    // The range ends at the largest column and row in use, here both from D3.
    EXPECT_EQ(find(recs, 6).data, range_s(0, 0, 3, 2));
    EXPECT_EQ(recs.back().type, 1);
}

TEST_F(SaveTest, XtractCountsPositionsAndColumnWidthsFromTheRangeInValuesModeTooAndKeepsEverySetting) {
    testing::put_integer({2, 4}, 1);                                     // C5
    testing::put_formula({3, 5}, testing::cellref_code(2, 4), 1);        // D6: +$C$5, value 1
    testing::put_integer({7, 7}, 9);                                     // H8, outside the range
    g_windows.windows[0].column_widths[1] = 5;                  // B: before the origin, not written
    g_windows.windows[0].column_widths[3] = 12;                 // D
    test::define_range_name("far", {7, 7, 7, 7});
    save({2, 4, 3, 5}, SaveMode::Values);
    const std::vector<FileRecord> recs = records_of(file());

    // The used range keeps the positions of the source sheet, while cells count from its start: C5
    // is written at 0, 0 and D6 at 1, 1. This record is thus where a reader finds the distance by
    // which to move references and names.
    EXPECT_EQ(find(recs, 6).data, range_s(2, 4, 3, 5));
    const std::vector<FileRecord> widths = of_type(recs, 8);
    ASSERT_EQ(widths.size(), 1u);
    // D is column 3 and the range starts at column 2, so its width is written for column 1.
    EXPECT_EQ(widths[0].data, u16s(1) + u8s(12));
    // Names are written in capitals, filled with NULs to 16 bytes, and with the range unmoved,
    // even one that lies outside the part saved.
    EXPECT_EQ(find(recs, 0x0B).data, std::string("FAR") + std::string(13, '\0') + range_s(7, 7, 7, 7));
    EXPECT_EQ(of_type(recs, 0x0D).size(), 1u);
    EXPECT_EQ(find(recs, 0x0D).data, cell_prefix(0xFF, 0, 0) + u16s(1));
    EXPECT_TRUE(of_type(recs, 0x10).empty());
    // In Values mode the formula in D6 becomes a number record with its value, 1.0.
    EXPECT_EQ(find(recs, 0x0E).data, cell_prefix(0xFF, 1, 1) + u64s(0x3FF0000000000000));
}

TEST_F(SaveTest, SplitWindowsNamesAndNamedGraphsComeBetweenTheWindowAndTheSettings) {
    g_windows.split = Split::Horizontal;
    g_windows.current = 1;
    g_windows.windows[1].column_widths[0] = 20;
    g_windows.windows[1].column_widths[255] = 3;
    // Defined in the order b, a to show that names are written alphabetically.
    test::define_range_name("b", {1, 1, 1, 1});
    test::define_range_name("a", {0, 0, 0, 0});
    GraphRecord graph = reset_graph_record();
    graph[104] = 1;
    test::define_named_graph("g", graph);
    save_all();
    const std::vector<FileRecord> recs = records_of(file());

    std::vector<Shape> got = shapes(recs);
    // A name record is 16 bytes of name and 8 of range; a named graph is 16 bytes of name and the
    // 437 graph bytes, 453 in all. The second window's record and widths come before the one-byte
    // record 0x31.
    const std::vector<Shape> middle = {{7, 31},  {9, 31},  {0x0A, 3}, {0x0A, 3}, {0x31, 1},
                                       {0x0B, 24}, {0x0B, 24}, {0x2E, 453}};
    const std::vector<Shape> want = std::vector<Shape>{{0, 2}, {6, 8}, {0x2F, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}} +
                                    middle + kTrailingShapes + std::vector<Shape>{{1, 0}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(find(recs, 4).data, u8s(0xFF));
    EXPECT_EQ(find(recs, 9).data.back(), 20);   // column A's width rides in the window record
    const std::vector<FileRecord> widths = of_type(recs, 0x0A);
    EXPECT_EQ(widths[0].data, u16s(0) + u8s(20));
    EXPECT_EQ(widths[1].data, u16s(255) + u8s(3));
    // The current window is counted from 1 in the file, so index 1 is written as 2.
    EXPECT_EQ(find(recs, 0x31).data, u8s(2));
    const std::vector<FileRecord> names = of_type(recs, 0x0B);
    // The explicit length keeps the NUL in the expected string; built from the literal alone it
    // would end after the letter.
    EXPECT_EQ(names[0].data.substr(0, 2), std::string("A\0", 2));
    EXPECT_EQ(names[1].data.substr(0, 2), std::string("B\0", 2));
    EXPECT_EQ(find(recs, 0x2E).data, std::string("G") + std::string(15, '\0') +
                                         std::string(graph.begin(), graph.end()));
}

}  // namespace
}  // namespace clc
