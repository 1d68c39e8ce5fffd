/*
 * Tests the search that lists files of one kind by pattern, and the file list built for the menus.
 * A search is started by find_first_file and carried on by find_next_file, which takes no pattern
 * and relies on the state the first call left.
 */
#include "files/file_search.h"

#include <cstdio>

#include "file_test_support.h"

namespace clc {
namespace {

using testing::outcome_of;
using testing::reported;

class FileSearchTest : public testing::FileLayerTest {};

// Brackets make the blanks that pad each name to eight characters visible in the result.
std::string search(FileKind kind, const char* pattern) {
    std::string text, found;
    for (bool more = find_first_file(kind, pattern, found); more; more = find_next_file(found))
        text += "[" + found + "]";
    return text;
}

// Only names that can be typed back are found: a-b.wks is a host name the
// name rules refuse.
TEST_F(FileSearchTest, PatternsMatchNamesOfTheKindInNameOrder) {
    for (const char* f : {"zeta.wks", "Alpha.wks", "ab.wks", "abc.prn", "ab.prn", "not-8.3-name.wks", "toolongname.wks",
                          "a-b.wks", "$$.prn", "ab~1.prn"})
        dir.write(f, "x");
    // A directory with a matching name must not be listed as a worksheet.
    dir.make_dir("sub.wks");
    EXPECT_EQ(search(FileKind::Worksheet, "*"), "[AB      ][ALPHA   ][ZETA    ]");
    EXPECT_EQ(search(FileKind::Print, "ab*"), "[AB      ][ABC     ]");
    EXPECT_EQ(search(FileKind::Print, "a?"), "[AB      ]");
    EXPECT_EQ(search(FileKind::Graph, "*"), "");
    EXPECT_EQ(outcome_of([] { search(FileKind::Worksheet, "d:*"); }), reported(Err::DriveNotReady));
}

TEST_F(FileSearchTest, TheFileListHoldsAtMost256Names) {
    for (int i = 0; i < 300; ++i) {
        char name[16];
        // Creates the files from F299 down to F000, so the order of creation cannot pass for name
        // order. Of the 300, the list keeps F000 to F255.
        std::snprintf(name, sizeof name, "F%03d.WKS", 299 - i);
        dir.write(name, "x");
    }
    dir.write("other.prn", "x");
    std::vector<std::string> names = gather_file_list(FileKind::Worksheet);
    ASSERT_EQ(names.size(), kMaxListedFiles);
    EXPECT_EQ(names.front(), "F000    ");
    EXPECT_EQ(names.back(), "F255    ");
    EXPECT_TRUE(gather_file_list(FileKind::Graph).empty());
}

}  // namespace
}  // namespace clc
