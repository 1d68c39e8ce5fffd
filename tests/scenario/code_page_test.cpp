// Label bytes beyond ASCII on the virtual screen: clc-batch prints the
// worksheet's bytes as they are (control bytes as '?'), or with --utf8 as
// their code page 437 glyphs; the cell listing keeps the bytes either way.
#include "files/worksheet_records.h"
#include "files/worksheet_test_support.h"
#include "scenario_fixture.h"

namespace clc::testing {
namespace {

using namespace clc::test;

class CodePageTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        const std::string label = "'caf\x82 \xB3\xDB\x01";
        dir_.write("LABELS.WKS", kHeader + record(wks::kLabelCell, cell_prefix(0xFF, 0, 0) + label + '\0') + kEnd);
    }
    std::string retrieved(bool utf8) {
        BatchOptions options;
        options.directory = dir_.path().string();
        options.keys = kPastStartup + "/FRlabels~";
        options.dump = true;
        options.utf8 = utf8;
        std::ostringstream out, errors;
        EXPECT_EQ(run_batch(options, out, errors), 0) << errors.str();
        return out.str();
    }
};

TEST_F(CodePageTest, RawBytesUnlessUtf8IsAsked) {
    const std::string raw = retrieved(false);
    EXPECT_EQ(screen_row(raw, 4), "1   caf\x82 \xB3\xDB?") << "a control byte would break the line";
    EXPECT_EQ(listing(raw).back(), "A1 label FF 'caf\x82 \xB3\xDB\x01");

    const std::string utf8 = retrieved(true);
    EXPECT_EQ(screen_row(utf8, 4), "1   café │█☺");
    EXPECT_TRUE(screen_row(utf8, 0).starts_with("A1: 'café │█☺")) << screen_row(utf8, 0);
}

}  // namespace
}  // namespace clc::testing
