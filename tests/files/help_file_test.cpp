/*
 * Tests reading the help file by byte offset. A help_open that succeeds comes first, then
 * help_seek sets the position from which the read calls move on. Data comes in 128-byte records
 * padded with zeros.
 */
#include "files/help_file.h"

#include "file_test_support.h"

namespace clc {
namespace {

using testing::outcome_of;
using testing::reported;

class HelpFileTest : public testing::FileLayerTest {
protected:
    void write_help(size_t size) {
        std::string bytes(size, '\0');
        // A pattern that tells neighbouring offsets apart; it wraps at 256, so offset 299 holds
        // 2093 modulo 256, which is 45.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
        dir.write("CLC.HLP", bytes);
    }
    static uint8_t at(size_t i) { return static_cast<uint8_t>(i * 7); }
};

TEST_F(HelpFileTest, ReadsByOffsetAcrossRecords) {
    write_help(300);
    ASSERT_TRUE(help_open());
    // Four bytes from 126 straddle the record boundary at 128.
    help_seek(126);
    std::array<uint8_t, 4> got;
    help_read_bytes(got);
    EXPECT_EQ(got, (std::array<uint8_t, 4>{at(126), at(127), at(128), at(129)}));
    help_seek(299);
    EXPECT_EQ(help_read_byte(), at(299));
    help_seek(0);
    EXPECT_EQ(help_read_byte(), at(0));
}

TEST_F(HelpFileTest, ReadingWhereThereIsNoDataCannotReadHelp) {
    write_help(200);
    ASSERT_TRUE(help_open());
    // 200 bytes fill two records up to 255, so 256 is the first offset without data.
    EXPECT_EQ(outcome_of([] { help_seek(256); }), reported(Err::CannotReadHelp));
    help_seek(250);   // the last record is padded with zeros
    EXPECT_EQ(help_read_byte(), 0);
    for (int i = 251; i < 256; ++i) help_read_byte();
    EXPECT_EQ(outcome_of([] { help_read_byte(); }), reported(Err::CannotReadHelp));
}

TEST_F(HelpFileTest, IsLookedForInTheCurrentDirectoryOfTheStartDrive) {
    write_help(10);
    dir.make_dir("sub");
    set_directory("c:sub");
    EXPECT_FALSE(help_open());
    set_directory("b:");   // the current drive is B: now, its directory the one with the file
    EXPECT_FALSE(help_open());
    set_directory("c:\\");
    EXPECT_TRUE(help_open());
}

}  // namespace
}  // namespace clc
