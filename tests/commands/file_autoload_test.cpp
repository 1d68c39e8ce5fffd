#include <filesystem>

#include "file_command_fixture.h"
#include "frame/program_state.h"

namespace clc::testing {
namespace {

// Start-up with CLC.CNF in the start directory naming WORK as the start-up
// directory; the keys only dismiss the sign-on box.
class FileAutoloadTest : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        std::filesystem::create_directories(dir_ / "WORK");
        type("/WGDD{ESC}c:\\work~U");
        ASSERT_TRUE(exists("CLC.CNF"));
    }
    std::string start(const std::string& keys = "", bool dump = false) { return run("x" + keys, dump); }

    // A1 holding 5 saved as AUTOCLC in the directory given.
    void save_autoload(const std::string& directory) { type("/FD" + directory + "~5~/FSautoclc~"); }
};

TEST_F(FileAutoloadTest, StartsInTheConfiguredDirectoryWithItsAutoloadWorksheet) {
    save_autoload("c:\\work");
    ASSERT_TRUE(exists("WORK/AUTOCLC.WKS"));
    std::string out = start("", true);
    EXPECT_EQ(screen_row(out, 0), "A1: 5" + std::string(70, ' ') + "READY");
    EXPECT_EQ(message(out), "");
    EXPECT_EQ(dump_of(out), "A1 integer FF 5\n");
    EXPECT_FALSE(g_program.quiet_startup);
    // It is the current file.
    EXPECT_EQ(screen_row(start("/FS"), 1), "Enter save file name: AUTOCLC");
    EXPECT_EQ(screen_row(start("/FD"), 1), "Enter current directory: C:\\WORK");
}

// Start-up reads each folder once, and still finds its files in any case.
TEST_F(FileAutoloadTest, FilesNamedInAnotherCaseAreFound) {
    save_autoload("c:\\work");
    std::filesystem::rename(dir_ / "WORK/AUTOCLC.WKS", dir_ / "WORK/AutoClc.wks");
    std::filesystem::rename(dir_ / "CLC.CNF", dir_ / "clc.cnf");
    const std::string out = start("/FD", true);
    EXPECT_EQ(screen_row(out, 1), "Enter current directory: C:\\WORK");
    EXPECT_EQ(dump_of(out), "A1 integer FF 5\n");
}

TEST_F(FileAutoloadTest, WithoutAnAutoloadWorksheetTheSheetIsEmpty) {
    save_autoload("c:\\");   // in the start directory, not in WORK
    const std::string out = start("/FD", true);
    EXPECT_EQ(screen_row(out, 1), "Enter current directory: C:\\WORK");
    EXPECT_EQ(dump_of(out), "");
}

TEST_F(FileAutoloadTest, AMissingDirectoryIsReportedAndNothingIsLoaded) {
    save_autoload("c:\\");
    save_autoload("c:\\work");
    std::filesystem::remove_all(dir_ / "WORK");
    const std::string out = start("", true);
    EXPECT_EQ(message(out), "Directory does not exist");
    EXPECT_EQ(dump_of(start("~", true)), "");
}

// Only a drive that is not ready is passed over in silence.
TEST_F(FileAutoloadTest, ADamagedAutoloadWorksheetIsReported) {
    write_file("WORK/AUTOCLC.WKS", "junk");
    EXPECT_EQ(message(start()), "Illegal file format");
    const std::string out = start("~", true);
    EXPECT_EQ(screen_row(out, 0), "A1:" + std::string(72, ' ') + "READY");
    EXPECT_EQ(dump_of(out), "");
}

// A drive that is not ready ends start-up without a message; a letter that
// is no drive is reported. Either way nothing is loaded.
TEST_F(FileAutoloadTest, AStartDriveThatCannotBeUsedLoadsNothing) {
    save_autoload("c:\\");
    const std::string configured = read_file("CLC.CNF");
    const size_t at = configured.find("c:\\work");
    ASSERT_NE(at, std::string::npos);
    struct Case { const char* drive; const char* message; };
    const Case cases[] = {{"d", ""}, {"p", ""}, {"q", "Illegal disk name"}};
    for (const Case& c : cases) {
        std::string cnf = configured;
        cnf.replace(at, 7, std::string(c.drive) + std::string(":\\\0\0\0\0", 6));
        write_file("CLC.CNF", cnf);
        const std::string out = start("", true);
        EXPECT_EQ(message(out), c.message) << c.drive;
        EXPECT_EQ(dump_of(out), "") << c.drive;
        if (*c.message == '\0') EXPECT_EQ(screen_row(out, 0), "A1:" + std::string(72, ' ') + "READY") << c.drive;
    }
}

TEST_F(FileAutoloadTest, WithoutAConfigurationNothingIsLoaded) {
    save_autoload("c:\\");
    std::filesystem::remove(dir_ / "CLC.CNF");
    EXPECT_EQ(message(start()), "Missing or illegal configuration file");
    EXPECT_EQ(dump_of(start("~", true)), "");
}

}  // namespace
}  // namespace clc::testing
