/*
 * Checks how the program keeps a current directory for each drive and translates typed DOS paths
 * to host directories. The fixture maps A:, B: and C: to one scratch directory, so a folder made
 * there is visible on all three. Most checks call set_directory through outcome_of and then read
 * get_directory, since a refused change must leave the current directory as it was. The drive map
 * is read when the file layer starts, so a test that changes it has to start the layer again.
 */
#include "files/directories.h"

#include "file_test_support.h"
#include "files/file_search.h"

namespace clc {
namespace {

using testing::kReturned;
using testing::kSilent;
using testing::outcome_of;
using testing::reported;

class DirectoryTest : public testing::FileLayerTest {};

TEST_F(DirectoryTest, StartsOnDriveCAtItsRoot) {
    EXPECT_EQ(get_directory(), "C:\\");
    EXPECT_EQ(start_directory(), "C:\\");
    EXPECT_GT(free_disk_space(), 0u);
}

TEST_F(DirectoryTest, SetDirectoryChangesDriveAndDirectory) {
    dir.make_dir("sheets/old");
    struct Step { const char* text; const char* now; };
    // The steps form one walk, each starting where the one before ended, so their order matters.
    // After "b:" and "c:" the walk is back in C:\SHEETS\OLD, and the absolute "\\" then returns it
    // to the root.
    const Step steps[] = {
        {"", "C:\\"},
        {"sheets", "C:\\SHEETS"},
        {"old", "C:\\SHEETS\\OLD"},
        {"b:", "B:\\"},
        {"c:", "C:\\SHEETS\\OLD"},     // each drive keeps its directory
        {"\\", "C:\\"},
        {"a:\\sheets\\old", "A:\\SHEETS\\OLD"},
        {"..", "A:\\SHEETS"},
        {"C:/Sheets/Old", "C:\\SHEETS\\OLD"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(outcome_of([&] { set_directory(s.text); }), kReturned) << s.text;
        EXPECT_EQ(get_directory(), s.now) << s.text;
    }
    EXPECT_EQ(start_directory(), "C:\\");
}

TEST_F(DirectoryTest, NoDirectoryTextReachesOutsideTheDrive) {
    test::TempDir outside;
    outside.write("secret.wks", "s");
    dir.make_dir("sub");
    std::filesystem::create_directory_symlink(outside.path(), dir / "escape");
    // Covers climbing above the root with either slash, host paths taken literally, and a symbolic
    // link that lies inside the drive but leads out of it.
    const std::string refused[] = {"..", "\\..", "c:..\\..", "sub\\..\\..", "/etc", "/tmp", "escape",
                                   "\\escape", outside.path().string(), "sub/../../" + outside.path().filename().string()};
    for (const std::string& text : refused) {
        EXPECT_EQ(outcome_of([&] { set_directory(text); }), reported(Err::DirectoryMissing)) << text;
        EXPECT_EQ(get_directory(), "C:\\") << text;
    }
    // Nor does a file name: a link to a file outside is no file at all.
    std::filesystem::create_symlink(outside / "secret.wks", dir / "link.wks");
    EXPECT_EQ(outcome_of([] { open_input(FileKind::Worksheet, "link"); }), reported(Err::FileDoesNotExist));
    std::string found;
    EXPECT_FALSE(find_first_file(FileKind::Worksheet, "*", found));
}

TEST_F(DirectoryTest, DriveLettersAreCheckedAndUnmappedDrivesAreNotReady) {
    EXPECT_EQ(outcome_of([] { set_directory("q:"); }), reported(Err::IllegalDiskName));
    // P: is a valid letter with no host directory behind it, whereas Q: is past the last valid
    // letter; hence the different errors.
    EXPECT_EQ(outcome_of([] { set_directory("p:"); }), reported(Err::DriveNotReady));
    EXPECT_EQ(outcome_of([] { set_directory("d:\\x"); }), reported(Err::DriveNotReady));
    EXPECT_EQ(get_directory(), "C:\\");
    g_program.quiet_startup = true;
    // During a quiet start-up an unready drive goes back to READY without a message. A missing
    // directory on a ready drive, as in the next call, is still reported.
    EXPECT_EQ(outcome_of([] { set_directory("d:\\"); }), kSilent);
    EXPECT_EQ(outcome_of([] { set_directory("c:\\nowhere"); }), reported(Err::DirectoryMissing));
}

TEST_F(DirectoryTest, TheDriveMapFileMapsOtherLetters) {
    test::TempDir disk;
    disk.write("REMOTE.WKS", "r");
    dir.write(".clcdrives", "D: " + disk.path().string() + "\n");
    start_file_layer(dir.path().string());
    set_directory("d:");
    EXPECT_EQ(get_directory(), "D:\\");
    EXPECT_TRUE(file_exists(FileKind::Worksheet, "remote"));
    // REMOTE.WKS exists on the mapped disk alone, so finding nothing on C: proves that the hit
    // above came through D:.
    EXPECT_FALSE(file_exists(FileKind::Worksheet, "c:*"));
    // The map file itself is no 8.3 name: never listed, never overwritten.
    set_directory("c:");
    EXPECT_TRUE(gather_file_list(FileKind::Worksheet).empty());
}

TEST_F(DirectoryTest, TodayComesFromTheLocalClock) {
    CalendarDate d = get_date();
    EXPECT_GE(d.year, 100);   // since 1900
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_GE(d.day, 1);
    EXPECT_LE(d.day, 31);
}

}  // namespace
}  // namespace clc
