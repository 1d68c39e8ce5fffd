#include <filesystem>

#include "file_command_fixture.h"

namespace clc::testing {
namespace {

using FileDirectoryTest = FileCommandTest;

TEST_F(FileDirectoryTest, ShowsTheCurrentDirectory) {
    const std::string out = type("/FD");
    EXPECT_EQ(screen_row(out, 1), "Enter current directory: B:\\");
}

TEST_F(FileDirectoryTest, EnterKeepsItAndEscGoesBackToTheMenu) {
    EXPECT_NE(screen_row(type("/FD~"), 0).find("READY"), std::string::npos);
    EXPECT_EQ(screen_row(type("/FD{ESC}"), 1).substr(0, 14), "Retrieve  Save");
    // Only '.', '\' and letters begin a new directory.
    EXPECT_EQ(screen_row(type("/FD1:"), 1), "Enter current directory: B:\\");
}

TEST_F(FileDirectoryTest, TypedDirectoryBecomesCurrent) {
    std::filesystem::create_directories(dir_ / "SUB");
    EXPECT_EQ(screen_row(type("/FD\\sub~/FD"), 1), "Enter current directory: B:\\SUB");
    // Files are then read and written there.
    type("/FDsub~1~/FSinner~");
    EXPECT_TRUE(exists("SUB/INNER.WKS"));
    EXPECT_EQ(screen_row(type("/FDc:\\sub~/FD"), 1), "Enter current directory: C:\\SUB");
}

struct Refusal {
    const char* typed;
    const char* message;
    const char* left = "B:\\";   // a drive given is selected before its directory is looked for
};

TEST_F(FileDirectoryTest, RefusedDirectoriesLeaveTheCurrentOne) {
    // SUB must exist so that sub\..\.. is refused for climbing above the root and not for a
    // missing folder.
    std::filesystem::create_directories(dir_ / "SUB");
    const Refusal refusals[] = {
        {"\\nosuch", "Directory does not exist"},
        {"q:\\", "Illegal disk name"},
        {"..", "Directory does not exist"},
        {"sub\\..\\..", "Directory does not exist"},
        {"\\..\\..\\tmp", "Directory does not exist"},
        {"a:\\nosuch", "Directory does not exist", "A:\\"},
    };
    for (const Refusal& r : refusals) {
        EXPECT_EQ(message(type(std::string("/FD") + r.typed + "~")), r.message) << r.typed;
        // The second Enter dismisses the error message, so that /FD can then show which directory
        // is left.
        EXPECT_EQ(screen_row(type(std::string("/FD") + r.typed + "~~/FD"), 1),
                  std::string("Enter current directory: ") + r.left)
            << r.typed;
    }
}

}  // namespace
}  // namespace clc::testing
