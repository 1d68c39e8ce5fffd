// clc-convert end to end on files: CSV and worksheet files both ways, the
// program's own worksheets, and input it must refuse without touching the
// output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "support/batch_test.h"
#include "support/temp_dir.h"

namespace clc::convert {
namespace {

class Convert : public ::testing::Test {
protected:
    int convert(std::vector<std::string> arguments) {
        for (std::string& a : arguments)
            if (!a.starts_with("--")) a = (dir / a).string();
        std::ostringstream out;
        const int status = run_convert(arguments, out);
        errors = out.str();
        return status;
    }

    test::TempDir dir;
    std::string errors;
};

// Canonical CSV: what the converter writes for the worksheet it makes of it.
// Numbers whose last bits matter, -0, a subnormal; labels that need quoting,
// one that looks like a number, an empty one; code page 437 letters and
// box drawing; a blank row and blank cells.
constexpr std::string_view kCanonical =
    "Item,Amount,Note\r\n"
    "0.1,0.30000000000000004,-0\r\n"
    "1e-310,1.7976931348623157e+308,-32768\r\n"
    "32767,-2.5,123456789012345680\r\n"
    "\"a, b\",\"say \"\"hi\"\"\",\" padded \"\r\n"
    "\"42\",\"\",é│█ café\r\n"
    ",,\r\n"
    ",,last\r\n";

TEST_F(Convert, RoundTripsKeepEveryNumberBitForBitAndEveryLabel) {
    dir.write("in.csv", kCanonical);
    ASSERT_EQ(convert({"in.csv", "ONE.WKS"}), 0) << errors;
    ASSERT_EQ(convert({"ONE.WKS", "one.csv"}), 0) << errors;
    EXPECT_EQ(dir.read("one.csv"), kCanonical);
    ASSERT_EQ(convert({"one.csv", "TWO.WKS"}), 0) << errors;
    EXPECT_EQ(dir.read("TWO.WKS"), dir.read("ONE.WKS"));
}

// The byte order mark some programs start their UTF-8 with is not a character of the first field.
TEST_F(Convert, TakesAByteOrderMarkLineFeedsAndLineBreaksInQuotesAndNamesANewWorksheetAsAsked) {
    dir.write("in.csv", "\xEF\xBB\xBFx,1\n\"two\nlines? no\",2");
    EXPECT_EQ(convert({"in.csv", "mixed.wks"}), 0) << errors;
    EXPECT_TRUE(std::filesystem::exists(dir / "mixed.wks"));
    EXPECT_EQ(convert({"mixed.wks", "out.csv"}), 0) << errors;
    EXPECT_EQ(dir.read("out.csv"), "x,1\r\n\"two\nlines? no\",2\r\n");
}

// Host names differ in case: only the file named is written, and under
// exactly that name, whatever its neighbours are called.
TEST_F(Convert, WritesOnlyTheWorksheetNamedWhateverItsNeighboursAreCalled) {
    dir.write("in.csv", "1");
    dir.write("MIXED.WKS", "keep");
    dir.write("Other.wks", "keep too");
    EXPECT_EQ(convert({"in.csv", "mixed.wks"}), 0) << errors;
    EXPECT_EQ(convert({"in.csv", "other.WKS"}), 0) << errors;
    EXPECT_EQ(dir.listing(), "MIXED.WKS Other.wks in.csv mixed.wks other.WKS");
    EXPECT_EQ(dir.read("MIXED.WKS"), "keep");
    EXPECT_EQ(dir.read("Other.wks"), "keep too");
    EXPECT_EQ(dir.read("other.WKS"), dir.read("mixed.wks"));
}

struct BadInput {
    std::string csv;
    std::string message;   // after "in.csv:"
};

TEST_F(Convert, BadInputNamesLineAndColumnAndLeavesTheOutput) {
    const std::vector<BadInput> cases = {
        {"a,b\nc,d\"e\n", "2:4: a quote inside a field that does not start with one"},
        {"a,\"b\"c\n", "1:6: text after the closing quote of a field"},
        {"a\n\"open,\nb\n", "2:1: a quoted field that is never closed"},
        {"ok\nab\xff\n", "2:3: not UTF-8 text"},
        {"price,5 \xe2\x82\xac\n", "1:9: the character U+20AC has no code page 437 form"},
        {"\"\xe2\x82\xac\"", "1:2: the character U+20AC has no code page 437 form"},
        {std::string(256, ',') + "x\n", "1:257: more than 256 fields: the worksheet ends at column IV"},
        {std::string(2049, '\n'), "2049:1: more than 2,048 rows: the worksheet ends at row 2048"},
        {"1," + std::string(241, 'L'), "1:3: a label longer than 240 characters"},
    };
    for (const BadInput& c : cases) {
        dir.write("in.csv", c.csv);
        dir.write("OUT.WKS", "old");
        EXPECT_EQ(convert({"in.csv", "OUT.WKS"}), 1) << c.message;
        EXPECT_EQ(errors, "clc-convert: " + (dir / "in.csv").string() + ":" + c.message + "\n");
        EXPECT_EQ(dir.read("OUT.WKS"), "old");
    }
    // A label of the longest length is taken.
    dir.write("in.csv", std::string(240, 'L'));
    EXPECT_EQ(convert({"in.csv", "OUT.WKS"}), 0) << errors;
}

TEST_F(Convert, RefusesADamagedWorksheetAndUsageErrors) {
    dir.write("BAD.WKS", "not a worksheet");
    dir.write("out.csv", "old");
    EXPECT_EQ(convert({"BAD.WKS", "out.csv"}), 1);
    EXPECT_EQ(errors, "clc-convert: " + (dir / "BAD.WKS").string() + ": Illegal file format\n");
    EXPECT_EQ(dir.read("out.csv"), "old");

    // A folder for a file to read, in either direction.
    dir.make_dir("FOLDER.WKS");
    dir.make_dir("folder.csv");
    EXPECT_EQ(convert({"FOLDER.WKS", "out.csv"}), 1);
    EXPECT_EQ(errors, "clc-convert: " + (dir / "FOLDER.WKS").string() + ": cannot read\n");
    EXPECT_EQ(convert({"folder.csv", "OUT.WKS"}), 1);
    EXPECT_EQ(errors, "clc-convert: " + (dir / "folder.csv").string() + ": cannot read\n");
    EXPECT_EQ(dir.read("out.csv"), "old");
    EXPECT_FALSE(dir.exists("OUT.WKS"));

    // A file far beyond any worksheet is refused before it fills the memory.
    dir.write("huge.csv", std::string((64u << 20) + 1, ','));
    EXPECT_EQ(convert({"huge.csv", "OUT.WKS"}), 1);
    EXPECT_EQ(errors, "clc-convert: " + (dir / "huge.csv").string() + ": too long to convert (64 MB at most)\n");
    EXPECT_FALSE(dir.exists("OUT.WKS"));

    dir.write("in.csv", "1");
    EXPECT_EQ(convert({"in.csv", "too-long-name.wks"}), 1);
    EXPECT_NE(errors.find("8.3 name ending in .WKS"), std::string::npos) << errors;
    for (const std::vector<std::string>& usage : std::vector<std::vector<std::string>>{
             {"in.csv"}, {"in.csv", "out.txt"}, {"--formulas", "in.csv", "X.WKS"}, {"--bogus", "A.WKS", "a.csv"}})
        EXPECT_EQ(convert(usage), 2) << usage.back();
}

// The program's own worksheet: formulas as values or as text, numbers as
// their formats show them.
class ConvertSaved : public test::BatchTest {};

TEST_F(ConvertSaved, FormulasAsValuesOrTextAndNumbersAsDisplayed) {
    run(test::kPastStartup + "+A2*2~{DOWN}21~{DOWN}'Total~/RFC2~{UP}~{DOWN}0.5~/FSbudget~");
    const auto convert = [&](std::vector<std::string> arguments) {
        std::ostringstream errors;
        arguments.push_back((dir_ / "BUDGET.WKS").string());
        arguments.push_back((dir_ / "out.csv").string());
        EXPECT_EQ(run_convert(arguments, errors), 0) << errors.str();
        return dir_.read("out.csv");
    };
    EXPECT_EQ(convert({}), "42\r\n21\r\nTotal\r\n0.5\r\n");
    EXPECT_EQ(convert({"--formulas"}), "+A2*2\r\n21\r\nTotal\r\n0.5\r\n");
    EXPECT_EQ(convert({"--displayed"}), "42\r\n$21.00\r\nTotal\r\n0.5\r\n");
}

}  // namespace
}  // namespace clc::convert
