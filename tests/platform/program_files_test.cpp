// Where the program's own files are found: the start folder, beside the
// program, then its installed share folder; names matched as 8.3 names.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_files.h"
#include "support/temp_dir.h"

namespace clc {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFiles, StartFolderThenBesideTheProgramThenShare) {
    test::TempDir root;
    const ProgramFolders folders{root / "work", root / "prefix/bin"};
    fs::create_directories(root / "work");
    fs::create_directories(root / "prefix/bin");
    root.write("prefix/share/calcora/TD.DRV", "installed");
    EXPECT_EQ(find_program_file("TD.DRV", folders), root / "prefix/bin/../share/calcora/TD.DRV");
    root.write("prefix/bin/td.drv", "beside");
    EXPECT_EQ(find_program_file("TD.DRV", folders), root / "prefix/bin/td.drv");
    root.write("work/Td.Drv", "own copy");
    EXPECT_EQ(find_program_file("TD.DRV", folders), root / "work/Td.Drv");
    EXPECT_EQ(find_program_file("KB.DRV", folders), std::nullopt);
}

TEST(ProgramFiles, SkipsFoldersAndNamesThatAreNotTheFile) {
    test::TempDir root;
    fs::create_directories(root / "work/CLC.CNF");
    root.write("work/CLC.CNF.bak", "");
    root.write("bin/CLC.CNF", "");
    EXPECT_EQ(find_program_file("clc.cnf", {root / "work", root / "bin"}), root / "bin/CLC.CNF");
    EXPECT_EQ(find_program_file("CLC.CNF", {root / "work", {}}), std::nullopt);
}

}  // namespace
}  // namespace clc
