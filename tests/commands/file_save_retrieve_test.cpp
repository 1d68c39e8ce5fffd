#include "file_command_fixture.h"

namespace clc::testing {
namespace {

using FileSaveRetrieveTest = FileCommandTest;

// A label, a number, an integer and a formula, saved as BUDGET.
const std::string kSheet = "hello~{RIGHT}12.5~{RIGHT}7~{RIGHT}+B1*2~";

TEST_F(FileSaveRetrieveTest, RetrieveBringsBackWhatSaveWrote) {
    const std::string saved = dump_of(type(kSheet + "/FSbudget~", true));
    ASSERT_NE(saved, "");
    EXPECT_TRUE(exists("BUDGET.WKS"));
    const std::string retrieved = dump_of(type("/FRbudget~", true));
    EXPECT_EQ(retrieved, saved);
}

TEST_F(FileSaveRetrieveTest, RetrieveOfAMissingFileLeavesTheWorksheet) {
    const std::string before = dump_of(type(kSheet, true));
    const std::string out = type(kSheet + "/FRnosuch~", true);
    EXPECT_EQ(message(out), "File does not exist");
    EXPECT_EQ(dump_of(type(kSheet + "/FRnosuch~~", true)), before);
}

TEST_F(FileSaveRetrieveTest, SaveOverAnExistingFileAsksCancelOrReplace) {
    type("1~/FSbudget~");
    const std::string first = read_file("BUDGET.WKS");

    std::string out = type("2~/FSbudget~");
    EXPECT_EQ(screen_row(out, 1), "Cancel  Replace");
    EXPECT_EQ(screen_row(out, 2), "Cancel command -- Leave existing file intact");

    out = type("2~/FSbudget~C");
    EXPECT_NE(screen_row(out, 0).find("READY"), std::string::npos);
    EXPECT_EQ(read_file("BUDGET.WKS"), first);

    type("2~/FSbudget~R");
    EXPECT_NE(read_file("BUDGET.WKS"), first);
    type("1~/FSbudget~R");
    EXPECT_EQ(read_file("BUDGET.WKS"), first);
}

TEST_F(FileSaveRetrieveTest, SaveOffersTheNameAsRetrievedAndEscAtReplaceAsksAgain) {
    type("1~/FSbudget~");
    std::string out = type("/FRb:budget~/FS");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name: b:budget");
    EXPECT_EQ(screen_row(out, 2), "");

    out = type("/FRb:budget~/FS~{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name: b:budget");

    // ESC erases the default and shows the list instead.
    out = type("/FRb:budget~/FS{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name:");
    EXPECT_EQ(screen_row(out, 2), "BUDGET");
}

TEST_F(FileSaveRetrieveTest, SaveRemembersTheNameItSaved) {
    const std::string out = type("1~/FSplan~/FS");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name: plan");
}

TEST_F(FileSaveRetrieveTest, SaveWithoutANameShowsTheList) {
    type("1~/FSplan~");
    const std::string out = type("/FS");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name:");
    EXPECT_EQ(screen_row(out, 2), "PLAN");
    EXPECT_NE(screen_row(out, 0).find("MENU"), std::string::npos);
}

TEST_F(FileSaveRetrieveTest, SavedFilesEndWithCtrlZAndPadding) {
    type("1~/FSbudget~");
    const std::string bytes = read_file("BUDGET.WKS");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size() % 128, 0u);
    const size_t ctrl_z = bytes.find_last_not_of('\0');
    EXPECT_EQ(bytes[ctrl_z], '\x1a');
}

}  // namespace
}  // namespace clc::testing
