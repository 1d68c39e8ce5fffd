/*
 * Checks how drive numbers lead to host directories and how far a DOS path can travel inside them.
 * The drive table is state shared by the whole process, so the fixture resets it to a fresh
 * temporary directory before each test. From there the tests map further drives from a file,
 * change directories, and read the result back both as DOS text and as a real host path. Failed
 * requests must leave the current drive and directory as they were.
 */
#include "platform/host_drives.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/host_open.h"

#include "support/temp_dir.h"

namespace clc {
namespace {

// Drive numbers count from zero at A, which makes O 14 and P 15.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, O = 14, P = 15;

class HostDrives : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_reset_drives(dir.path().string())); }
    test::TempDir dir;
};

TEST_F(HostDrives, StartDrivesShareTheStartDirectoryAndOthersAreNotReady) {
    EXPECT_EQ(host_current_drive(), C);
    for (int d : {A, B, C}) EXPECT_TRUE(host_drive_ready(d));
    // 16 and -1 lie outside the letters A to P and must be answered like an unmapped drive.
    for (int d : {D, P, 16, -1}) EXPECT_FALSE(host_drive_ready(d));
    EXPECT_EQ(host_select_drive(D), HostStatus::NotReady);
    EXPECT_EQ(host_current_drive(), C);
    EXPECT_EQ(host_change_directory(D, "\\"), HostStatus::NotReady);
    uint64_t bytes = 0;
    EXPECT_EQ(host_free_space(D, bytes), HostStatus::NotReady);
    EXPECT_EQ(host_free_space(C, bytes), HostStatus::Ok);
    EXPECT_GT(bytes, 0u);
}

TEST_F(HostDrives, DriveMapFileMapsLettersDToO) {
    dir.make_dir("disks/one");
    test::TempDir elsewhere;
    // The entries vary on purpose: a lower-case letter, a path with and without a blank before it,
    // one relative to the start directory and one absolute. The C entry must leave C on the start
    // directory, which is checked below.
    dir.write(std::string(kDriveMapFile),
              "# my drives\n"
              "d: disks/one\n"
              "O:" + elsewhere.path().string() + "\n"
              "P: disks\n"
              "E: /no/such/directory\n"
              "C: disks\n"
              "nonsense\n");
    host_map_drives_from_file(dir.path().string());
    EXPECT_TRUE(host_drive_ready(D));
    EXPECT_TRUE(host_drive_ready(O));
    EXPECT_FALSE(host_drive_ready(P));   // no file name can reach it
    EXPECT_FALSE(host_drive_ready(E));
    std::string real;
    ASSERT_EQ(host_current_host_directory(D, real), HostStatus::Ok);
    // The expected path is made canonical because the temporary directory may itself be reached
    // through a link, and the two texts would then differ for the same place.
    EXPECT_EQ(real, std::filesystem::canonical(dir / "disks/one").string());
    ASSERT_EQ(host_current_host_directory(C, real), HostStatus::Ok);
    EXPECT_EQ(real, std::filesystem::canonical(dir.path()).string());
    // A mapped drive is rooted too: nothing above its own directory.
    EXPECT_EQ(host_change_directory(D, ".."), HostStatus::NotFound);
}

// Each of these would hang start-up, eat memory or read a file from
// outside the start directory; none maps anything.
TEST_F(HostDrives, DriveMapFileIsReadOnlyWhenASmallRegularFileOfTheStartDirectory) {
    dir.make_dir("disk");
    const std::string map = "D: disk\n";
    const std::string path = (dir / std::string(kDriveMapFile)).string();
    test::TempDir outside;
    outside.write("map", map);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a link leading out", [&] { std::filesystem::create_symlink(outside / "map", path); }},
        {"a directory", [&] { dir.make_dir(std::string(kDriveMapFile)); }},
        {"over the size limit", [&] { dir.write(std::string(kDriveMapFile), map + std::string(kSmallFileLimit, '#')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case made at the same path. A link is removed itself, not
        // followed, so the file in the outside directory survives.
        std::filesystem::remove_all(path);
        c.make();
        // Puts the drives back to their start state, so that D is judged by this case's file
        // alone.
        ASSERT_TRUE(host_reset_drives(dir.path().string()));
        host_map_drives_from_file(dir.path().string());
        EXPECT_FALSE(host_drive_ready(D));
    }
    // The same text as a plain file does map the drive.
    std::filesystem::remove_all(path);
    dir.write(std::string(kDriveMapFile), map);
    host_map_drives_from_file(dir.path().string());
    EXPECT_TRUE(host_drive_ready(D));
}

TEST_F(HostDrives, DirectoriesAreMatchedWithoutRegardToCaseAndShownInUpperCase) {
    dir.make_dir("sub/deeper");
    dir.make_dir("Other.dir");
    ASSERT_EQ(host_change_directory(C, "SUB"), HostStatus::Ok);
    EXPECT_EQ(host_current_directory(C), "SUB");
    ASSERT_EQ(host_change_directory(C, "Deeper"), HostStatus::Ok);
    EXPECT_EQ(host_current_directory(C), "SUB\\DEEPER");
    // From SUB\DEEPER two steps up reach the root, which is still allowed; one more would be
    // refused.
    ASSERT_EQ(host_change_directory(C, "..\\..\\other.DIR"), HostStatus::Ok);
    EXPECT_EQ(host_current_directory(C), "OTHER.DIR");
    // Forward slashes, a single dot and a trailing slash are accepted, and none of them shows in
    // the current directory text.
    ASSERT_EQ(host_change_directory(C, "/sub/./deeper/"), HostStatus::Ok);
    EXPECT_EQ(host_current_directory(C), "SUB\\DEEPER");
    // Each drive has its own current directory, though A: to C: share a root.
    EXPECT_EQ(host_current_directory(A), "");
    ASSERT_EQ(host_change_directory(C, "\\"), HostStatus::Ok);
    EXPECT_EQ(host_current_directory(C), "");
}

TEST_F(HostDrives, NothingAboveTheRootIsReachable) {
    test::TempDir outside;
    outside.make_dir("secret");
    dir.make_dir("sub");
    dir.make_dir("sub/inner");
    std::filesystem::create_directory_symlink(outside.path(), dir / "out");
    std::filesystem::create_directory_symlink(dir / "sub/inner", dir / "in");
    // Starting one level down makes the first refused path climb exactly one step too far: the
    // first .. reaches the root, the second would leave it.
    ASSERT_EQ(host_change_directory(C, "sub"), HostStatus::Ok);
    const std::string refused[] = {
        "..\\..",
        "\\..",
        "../../..",
        "\\out",
        "\\out\\secret",
        "/etc",
        "../.." + outside.path().string(),
        "\\sub\\..\\..\\tmp",
        "no_such",
        "a?b",
        "toolongname",
    };
    for (const std::string& path : refused) {
        EXPECT_EQ(host_change_directory(C, path), HostStatus::NotFound) << path;
        // A refused change must not stop halfway, even where the first parts of the path exist.
        EXPECT_EQ(host_current_directory(C), "SUB") << path;
    }
    // A link that stays inside the drive is an ordinary directory.
    ASSERT_EQ(host_change_directory(C, "\\in"), HostStatus::Ok);
    // The text shows the name of the link, not SUB\INNER where it leads.
    EXPECT_EQ(host_current_directory(C), "IN");
}

TEST_F(HostDrives, CurrentDirectoryTextIsLimitedTo63Characters) {
    std::string path;
    for (int i = 0; i < 7; ++i) path += (path.empty() ? "" : "/") + std::string("ABCDEFGH");
    dir.make_dir(path);   // 7 * 9 - 1 = 62 characters
    ASSERT_EQ(host_change_directory(C, path), HostStatus::Ok);
    dir.make_dir(path + "/XY");
    // The directory exists, but a backslash and two letters would make 62 + 3 = 65 characters,
    // above the limit of 63.
    EXPECT_EQ(host_change_directory(C, "XY"), HostStatus::NotFound);
    EXPECT_EQ(host_current_directory(C).size(), 62u);
}

TEST_F(HostDrives, CurrentDirectoryRemovedFromUnderneathIsNotFound) {
    dir.make_dir("gone");
    ASSERT_EQ(host_change_directory(C, "gone"), HostStatus::Ok);
    std::filesystem::remove(dir / "gone");
    std::string real;
    // The drive keeps its directory text, so the loss is noticed when the real path is asked for.
    EXPECT_EQ(host_current_host_directory(C, real), HostStatus::NotFound);
}

}  // namespace
}  // namespace clc
