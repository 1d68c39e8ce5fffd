/*
 * Starts the whole program with prepared driver files and a key string, then checks the exit
 * status, the standard output and single screen rows. The cases follow the start in order: the
 * sign-on box, the configuration message, READY, and drivers that are wrong or absent.
 */
#include <fstream>

#include "drivers/driver_file.h"
#include "support/batch_test.h"

namespace clc::testing {
namespace {

using test::kPastStartup;
using StartupTest = test::BatchTest;

TEST_F(StartupTest, SignOnBoxWaitsForAKey) {
    const std::string out = run("");
    EXPECT_EQ(status_, 0);
    // 32 x 11 box: top row 25/2-4 = 8, left column 80/2-16 = 24.
    EXPECT_EQ(screen_row(out, 8), std::string(24 + 12, ' ') + "Calcora");
    EXPECT_EQ(screen_row(out, 14), std::string(24 + 15, ' ') + "*");
    EXPECT_EQ(screen_row(out, 18), std::string(24 + 2, ' ') + "(Press Any Key To Continue)");
    EXPECT_EQ(screen_row(out, 0), "");   // no indicators before the box is dismissed
}

// For 132 x 43 the box starts at row 43 / 2 - 4 = 17 and column 132 / 2 - 16 = 50, which puts the
// name at column 62.
TEST_F(StartupTest, SignOnBoxIsCentredOnLargerScreens) {
    const std::string out = run("", false, 132, 43);
    EXPECT_EQ(screen_row(out, 43 / 2 - 4), std::string(132 / 2 - 16 + 12, ' ') + "Calcora");
}

TEST_F(StartupTest, MissingConfigurationIsReportedThenReady) {
    std::string out = run("x");
    EXPECT_EQ(screen_row(out, 24), "Missing or illegal configuration file");
    EXPECT_NE(screen_row(out, 0).find("ERROR"), std::string::npos);

    out = run("x~");
    // 3 characters, 72 blanks and READY make exactly 80, so the indicator ends in the last column.
    EXPECT_EQ(screen_row(out, 0), "A1:" + std::string(72, ' ') + "READY");
    EXPECT_EQ(screen_row(out, 3), "        A        B        C        D        E        F        G        H");
    EXPECT_EQ(screen_row(out, 4), "1");
    EXPECT_EQ(screen_row(out, 23), "20");
    EXPECT_EQ(screen_row(out, 24), "");
}

// x dismisses the box; a and b do not answer the message, which therefore still stands in the
// bottom row.
TEST_F(StartupTest, OtherKeysBeepAtTheMessage) {
    const std::string out = run("xab");
    EXPECT_EQ(screen_row(out, 24), "Missing or illegal configuration file");
}

TEST_F(StartupTest, WrongDriverKindEndsBeforeTheScreen) {
    // A well-formed driver file of the wrong kind under the display driver's name, so that the
    // kind alone causes the refusal.
    const std::vector<uint8_t> keyboard_file = build_driver_file(DriverKind::Keyboard, {}, "terminal");
    std::ofstream(dir_ / "TD.DRV", std::ios::binary)
        .write(reinterpret_cast<const char*>(keyboard_file.data()), static_cast<std::streamsize>(keyboard_file.size()));
    ::testing::internal::CaptureStdout();
    const std::string out = run("x~");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error loading driver\n");
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(out, "");
}

TEST_F(StartupTest, MissingGraphicsDriverIsSilent) {
    std::filesystem::remove(dir_ / "GD.DRV");
    ::testing::internal::CaptureStdout();
    // No word on standard output and READY on the screen: the program runs on without this driver.
    const std::string out = run(kPastStartup);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(screen_row(out, 0).find("READY"), std::string::npos);
}

}  // namespace
}  // namespace clc::testing
