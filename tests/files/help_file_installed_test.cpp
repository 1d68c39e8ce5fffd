// A help file that is not on the start drive comes from where the program
// is installed; one on the drive wins.
#include "file_test_support.h"
#include "files/help_file.h"
#include "platform/program_files.h"

namespace clc {
namespace {

class InstalledHelpFileTest : public testing::FileLayerTest {
protected:
    void TearDown() override {
        set_program_folders({});
        FileLayerTest::TearDown();
    }
    test::TempDir prefix;
};

TEST_F(InstalledHelpFileTest, ComesFromTheInstalledShareFolderUnlessTheDriveHasOne) {
    std::filesystem::create_directories(prefix / "bin");
    prefix.write("share/calcora/CLC.HLP", "installed");
    EXPECT_FALSE(help_open());
    set_program_folders({dir.path(), prefix / "bin"});
    ASSERT_TRUE(help_open());
    help_seek(0);
    EXPECT_EQ(help_read_byte(), 'i');

    dir.write("CLC.HLP", "own");
    ASSERT_TRUE(help_open());
    help_seek(0);
    EXPECT_EQ(help_read_byte(), 'o');
}

}  // namespace
}  // namespace clc
