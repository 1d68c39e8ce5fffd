// Where the program's own files are found: the start folder, beside the
// program, then its installed share folder; names matched without case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_directory.h"
#include "platform/host_open.h"
#include "platform/program_files.h"
#include "support/temp_dir.h"

namespace clc {
namespace {

namespace fs = std::filesystem;

// The contents of the file found, or "" when none is.
std::string found(std::string_view name, const ProgramFolders& folders) {
    std::vector<uint8_t> bytes;
    if (read_program_file(name, folders, kSmallFileLimit, bytes) != HostStatus::Ok) return "";
    return std::string(bytes.begin(), bytes.end());
}

TEST(ProgramFiles, StartFolderThenBesideTheProgramThenShare) {
    test::TempDir root;
    const ProgramFolders folders{root / "work", root / "prefix/bin"};
    fs::create_directories(root / "work");
    fs::create_directories(root / "prefix/bin");
    root.write("prefix/share/calcora/TD.DRV", "installed");
    EXPECT_EQ(found("TD.DRV", folders), "installed");
    root.write("prefix/bin/td.drv", "beside");
    EXPECT_EQ(found("TD.DRV", folders), "beside");
    root.write("work/Td.Drv", "own copy");
    EXPECT_EQ(found("TD.DRV", folders), "own copy");
    EXPECT_EQ(found("KB.DRV", folders), "");
}

TEST(ProgramFiles, SkipsFoldersAndNamesThatAreNotTheFile) {
    test::TempDir root;
    fs::create_directories(root / "work/CLC.CNF");
    root.write("work/CLC.CNF.bak", "backup");
    root.write("bin/CLC.CNF", "beside");
    EXPECT_EQ(found("clc.cnf", {root / "work", root / "bin"}), "beside");
    EXPECT_EQ(found("CLC.CNF", {root / "work", {}}), "");
}

// While listings are kept, a folder is read once for names in another case:
// a file that appears meanwhile is found by its exact name only, and again
// in any case once the listings are dropped.
TEST(ProgramFiles, KeptListingsSeeTheFolderAsItWasRead) {
    test::TempDir root;
    const ProgramFolders folders{root / "work", {}};
    root.write("work/kb.drv", "keyboard");
    {
        const FolderListingsKept listings;
        EXPECT_EQ(found("KB.DRV", folders), "keyboard");
        root.write("work/td.drv", "display");
        root.write("work/PR.DRV", "printer");
        EXPECT_EQ(found("TD.DRV", folders), "");
        EXPECT_EQ(found("PR.DRV", folders), "printer");
    }
    EXPECT_EQ(found("TD.DRV", folders), "display");
}

// A folder not given is no folder, never the root's.
TEST(ProgramFiles, AnEmptyFolderHoldsNothing) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(host_read_small_file("", "etc/passwd", kSmallFileLimit, bytes), HostStatus::NotFound);
}

}  // namespace
}  // namespace clc
