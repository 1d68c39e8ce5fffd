#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "files/directories.h"
#include "files/file_layer.h"
#include "support/harness_session.h"
#include "support/temp_dir.h"

namespace clc {
namespace {

constexpr test::HarnessSession kHarness{80, 25};

// An error while a file is open leaves it to the resume point, which closes
// it once the message is answered.
TEST(ResumePoint, ClosesTheFileAnErrorLeftOpen) {
    test::TempDir dir;
    // A header record, then a used-range record cut short.
    const std::vector<uint8_t> cut = {0x00, 0x00, 0x02, 0x00, 0x04, 0x04, 0x06, 0x00, 0x08, 0x00, 0x00};
    dir.write("CUT.WKS", cut);
    start_file_layer(dir.path().string());
    kHarness.start();

    EXPECT_EQ(kHarness.run("/frCUT~~").errors, 1);
    EXPECT_EQ(take_last_error().number, Err::PartOfFileMissing);
    EXPECT_EQ(g_main_file.state, MainFileState::Closed);
    kHarness.end();
    reset_file_layer();
}

}  // namespace
}  // namespace clc
