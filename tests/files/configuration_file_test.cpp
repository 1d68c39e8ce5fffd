// CLC.CNF: found in the start directory or beside the program, read into
// the default settings, written back by Update.
#include <gtest/gtest.h>

#include "file_test_support.h"
#include "files/configuration.h"
#include "files/directories.h"
#include "worksheet_test_support.h"

namespace clc {
namespace {

using testing::kReturned;
using testing::outcome_of;
using testing::record;
using testing::reported;
using testing::u16s;
using testing::u8s;

// Pads text with NULs to the fixed width its record holds: "C:\\WORK" is 7 characters, so 63 NULs
// bring it to 70. The text must not be longer than size, because the unsigned subtraction would
// wrap to a huge count.
std::string text_field(const std::string& text, size_t size) { return text + std::string(size - text.size(), '\0'); }

// Has to be the first record: a file that opens with another record type is refused as an illegal
// format, and one with a different number here as a bad configuration.
const std::string kVersion = record(0, u16s(2049));
// Carries no data. Reading stops here, and a file that runs out before it is reported as partly
// missing.
const std::string kStop = record(1, "");

// Every record in the order written, none at its built-in value.
const std::string kChanged = kVersion + record(2, u16s(3) + u16s(7)) + record(3, u16s(10)) + record(4, u16s(200)) +
                             record(9, u16s(0)) + record(0x0A, u16s(10)) + record(5, u16s(100)) +
                             record(0x0C, text_field("C:\\WORK", 70)) + record(7, u8s(0xFF)) + record(0x0B, u8s(0xFF)) +
                             record(8, text_field("\\027@", 40)) + kStop;

// Works with two scratch directories: dir from the base fixture is the start drive, and
// program_dir plays the folder the program lives in, which load passes as the second place to
// look.
class ConfigurationTest : public testing::FileLayerTest {
protected:
    void SetUp() override {
        FileLayerTest::SetUp();
        // The settings are a global, so values loaded by one test would otherwise still be there
        // in the next.
        reset_default_settings();
    }
    testing::Outcome load() {
        return outcome_of([&] { load_configuration(program_dir.path()); });
    }
    const DefaultSettings& got() const { return g_default_settings; }

    test::TempDir program_dir;
};

TEST_F(ConfigurationTest, WithoutAFileTheBuiltInSettingsAndDirectoryAreUsed) {
    // A value that is not the built-in 4, so the check below shows that a failed load puts the
    // built-in settings back and does not just leave them alone.
    g_default_settings.left_margin = 1;
    EXPECT_EQ(load(), reported(Err::BadConfiguration));
    EXPECT_EQ(get_directory(), "B:\\");
    EXPECT_EQ(got().left_margin, 4);
    EXPECT_EQ(std::string(got().startup_directory.data()), "B:\\");
}

TEST_F(ConfigurationTest, AFileInTheStartDirectoryGivesItsSettings) {
    // Written in lower case on purpose: the lookup of CLC.CNF must not depend on the case of the
    // host name.
    dir.write("clc.cnf", kChanged);
    ASSERT_EQ(load(), kReturned);
    EXPECT_EQ(got().printer_interface, PrinterInterface::SecondSerial);
    EXPECT_EQ(got().baud_rate, 7);
    EXPECT_EQ(got().left_margin, 10);
    EXPECT_EQ(got().right_margin, 200);
    EXPECT_EQ(got().top_margin, 0);
    EXPECT_EQ(got().bottom_margin, 10);
    EXPECT_EQ(got().page_length, 100);
    EXPECT_EQ(std::string(got().startup_directory.data()), "C:\\WORK");
    EXPECT_TRUE(got().auto_line_feed);
    EXPECT_TRUE(got().wait_at_page_end);
    EXPECT_EQ(std::string(got().setup.data()), "\\027@");
    EXPECT_EQ(get_directory(), "C:\\");   // making it current is start-up's next step
}

TEST_F(ConfigurationTest, TheStartDirectoryComesBeforeTheProgramDirectory) {
    program_dir.write("CLC.CNF", kVersion + record(3, u16s(20)) + kStop);
    ASSERT_EQ(load(), kReturned);
    EXPECT_EQ(got().left_margin, 20);
    // Both places now hold a file. The result changes from 20 to 30, so the program directory's
    // copy is not read on top of the one in the start directory.
    dir.write("CLC.CNF", kVersion + record(3, u16s(30)) + kStop);
    ASSERT_EQ(load(), kReturned);
    EXPECT_EQ(got().left_margin, 30);
}

TEST_F(ConfigurationTest, DamagedFilesGiveTheirMessage) {
    struct Case {
        const char* what;
        std::string bytes;
        Err error;
        uint16_t left_margin;   // as far as the file was read
    };
    // Settings are stored record by record, so a file that fails later keeps what came before. In
    // "cut short" the left margin 9 is already stored when the right margin record breaks off
    // after five bytes; in the first two cases the load fails before any margin is read.
    const Case cases[] = {
        {"another version", record(0, u16s(1028)) + record(3, u16s(9)) + kStop, Err::BadConfiguration, 4},
        {"first record not a header", record(3, u16s(9)) + kStop, Err::IllegalFileFormat, 4},
        {"cut short", kVersion + record(3, u16s(9)) + record(4, u16s(70)).substr(0, 5), Err::PartOfFileMissing, 9},
        {"no end record", kVersion + record(3, u16s(9)), Err::PartOfFileMissing, 9},
    };
    for (const Case& c : cases) {
        dir.write("CLC.CNF", c.bytes);
        EXPECT_EQ(load(), reported(c.error)) << c.what;
        EXPECT_EQ(got().left_margin, c.left_margin) << c.what;
    }
}

TEST_F(ConfigurationTest, ADriveRecordReplacesTheDirectorysDriveAndOddValuesKeepTheBuiltIns) {
    dir.write("CLC.CNF", kVersion + record(6, "D") + record(2, u16s(4) + u16s(9)) + record(3, u16s(241)) +
                             record(9, u16s(11)) + record(5, u16s(19)) + record(8, std::string(50, 'x')) +
                             record(0x77, "skipped") + kStop);
    ASSERT_EQ(load(), kReturned);
    EXPECT_EQ(std::string(got().startup_directory.data()), "D:\\");
    EXPECT_EQ(got().printer_interface, PrinterInterface::Parallel);
    EXPECT_EQ(got().baud_rate, 0);
    EXPECT_EQ(got().left_margin, 4);
    EXPECT_EQ(got().top_margin, 2);
    EXPECT_EQ(got().page_length, 66);
    EXPECT_EQ(std::string(got().setup.data()), std::string(39, 'x'));   // cut and terminated
}

// The built-in settings as written.
const std::string kBuiltInFile = kVersion + record(2, u16s(0) + u16s(0)) + record(3, u16s(4)) + record(4, u16s(76)) +
                                 record(9, u16s(2)) + record(0x0A, u16s(2)) + record(5, u16s(66)) +
                                 record(0x0C, text_field("B:\\", 70)) + record(7, u8s(0)) + record(0x0B, u8s(0)) +
                                 record(8, text_field("", 40)) + kStop;

// Gives the form in which the main file stores data: Ctrl-Z, then zeros up to a multiple of 128.
// With 200 bytes the Ctrl-Z makes 201, and 55 zeros give 256. The outer remainder keeps a length
// that is already a multiple, such as 127 + 1, from gaining a whole extra record.
std::string padded(const std::string& data) {
    std::string file = data + '\x1a';
    return file + std::string((128 - file.size() % 128) % 128, '\0');
}

TEST_F(ConfigurationTest, UpdateWritesIntoTheStartDirectoryAndComesBack) {
    dir.make_dir("SUB");
    // Saving from a subdirectory shows that the file goes to the start directory and that the
    // current directory is the same afterwards.
    set_directory("\\SUB");
    ASSERT_EQ(outcome_of([] { save_configuration(); }), kReturned);
    EXPECT_EQ(get_directory(), "C:\\SUB");
    EXPECT_EQ(dir.read("CLC.CNF"), padded(kBuiltInFile));
    EXPECT_FALSE(dir.exists("SUB/CLC.CNF"));

    // This file has no Ctrl-Z or padding, yet loads. Saving it again must give the same records in
    // the same order, so kChanged also fixes the order in which save_configuration writes.
    dir.write("CLC.CNF", kChanged);
    set_directory("\\");
    ASSERT_EQ(load(), kReturned);
    set_directory("\\SUB");
    ASSERT_EQ(outcome_of([] { save_configuration(); }), kReturned);
    EXPECT_EQ(dir.read("CLC.CNF"), padded(kChanged));
}

TEST_F(ConfigurationTest, TheInstalledDefaultFileStartsWithoutAMessage) {
    ASSERT_EQ(outcome_of([&] { write_default_configuration(program_dir.path().string()); }), kReturned);
    EXPECT_EQ(program_dir.read("CLC.CNF"), padded(kBuiltInFile));
    // Starts the file layer afresh, as a new run would. The start directory has no CLC.CNF, so the
    // load succeeds on the installed file alone, where the first test gets BadConfiguration.
    start_file_layer(dir.path().string());
    EXPECT_EQ(load(), kReturned);
}

}  // namespace
}  // namespace clc
