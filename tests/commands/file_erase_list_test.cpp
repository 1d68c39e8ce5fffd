/*
 * File Erase and File List are run against small files written straight into the start directory,
 * then judged by the screen and by which files remain. The menu letter picks the kind, and with it
 * the extension: W for WKS, P for PRN, G for PIC. The contents don't matter here, since only names
 * are listed or erased.
 */
#include "file_command_fixture.h"

namespace clc::testing {
namespace {

using FileEraseListTest = FileCommandTest;

const std::string kPrintFile = "x\r\n\x1a";

TEST_F(FileEraseListTest, EraseAsksNoOrYes) {
    write_file("OLD.PRN", kPrintFile);
    const std::string out = type("/FEPold~");
    EXPECT_EQ(screen_row(out, 1), "No  Yes");
    EXPECT_EQ(screen_row(out, 2), "Cancel command -- Do not erase the file");

    type("/FEPold~N");
    EXPECT_TRUE(exists("OLD.PRN"));
    type("/FEPold~Y");
    EXPECT_FALSE(exists("OLD.PRN"));
}

TEST_F(FileEraseListTest, EraseTakesTheChosenKindOnly) {
    write_file("SAME.PRN", kPrintFile);
    write_file("SAME.PIC", "picture");
    type("/FEGsame~Y");
    EXPECT_FALSE(exists("SAME.PIC"));
    EXPECT_TRUE(exists("SAME.PRN"));
    // The list offers the kind's files.
    EXPECT_EQ(screen_row(type("/FEP"), 2), "SAME");
}

// The missing name passes the prompt and the No / Yes menu; the failure shows only when the delete
// is tried.
TEST_F(FileEraseListTest, EraseOfAMissingFileCannotDelete) {
    EXPECT_EQ(message(type("/FEWnosuch~Y")), "Cannot delete file");
}

TEST_F(FileEraseListTest, EscStepsBack) {
    write_file("OLD.PRN", kPrintFile);
    EXPECT_EQ(screen_row(type("/FEP{ESC}"), 1), "Worksheet  Print  Graph");
    EXPECT_EQ(screen_row(type("/FEPold~{ESC}"), 1), "Enter name of file to erase:");
    EXPECT_EQ(screen_row(type("/FE{ESC}"), 1).substr(0, 14), "Retrieve  Save");
}

TEST_F(FileEraseListTest, ListShowsTheNamesAndTheFreeSpace) {
    for (char c = 'A'; c <= 'I'; ++c) write_file(std::string(1, c) + ".PRN", kPrintFile);
    write_file("SHEET.WKS", "not listed as print");
    const std::string out = type("/FLP");
    EXPECT_EQ(screen_row(out, 1).substr(0, 30), "Available disk space (bytes): ");
    // The amount depends on the host's disk, so only a number above zero can be expected. The text
    // before it is 30 characters long.
    EXPECT_GT(std::stoull(screen_row(out, 1).substr(30)), 0u);
    EXPECT_EQ(screen_row(out, 3), "A         B         C         D         E         F         G");
    EXPECT_EQ(screen_row(out, 4), "H         I");
    EXPECT_EQ(screen_row(out, 5), "");
    // Any key ends it and the worksheet is shown again.
    EXPECT_EQ(screen_row(type("/FLPx"), 4), "1");
}

// Names with '-' or '$' are left out and '_' is kept. When such names are the only ones of a kind,
// the list reports no files at all.
TEST_F(FileEraseListTest, ListsOfferOnlyNamesThatCanBeTyped) {
    for (const char* f : {"A-B.PRN", "B.PRN", "C$.PRN", "D_E.PRN"}) write_file(f, kPrintFile);
    EXPECT_EQ(screen_row(type("/FLP"), 3), "B         D_E");
    EXPECT_EQ(screen_row(type("/FEP"), 2), "B         D_E");
    write_file("A-B.WKS", "x");
    EXPECT_EQ(message(type("/FLW")), "No files of specified type on disk");
}

TEST_F(FileEraseListTest, ListOfAKindWithoutFiles) {
    write_file("SHEET.WKS", "x");
    EXPECT_EQ(message(type("/FLG")), "No files of specified type on disk");
}

TEST_F(FileEraseListTest, ListTooLongForTheScreenGoesOnAfterAKey) {
    // 21 rows of 7 names fit between the panel and the bottom line.
    for (int i = 0; i < 150; ++i) write_file("P" + std::to_string(100 + i) + ".PRN", kPrintFile);
    // The first screen holds 21 * 7 = 147 names, P100 to P246, so its last row starts with name
    // 141, P240. The key brings up the remaining three on a cleared screen.
    std::string out = type("/FLP");
    EXPECT_EQ(screen_row(out, 23).substr(0, 4), "P240");
    out = type("/FLPx");
    EXPECT_EQ(screen_row(out, 3), "P247      P248      P249");
    EXPECT_EQ(screen_row(out, 4), "");
}

}  // namespace
}  // namespace clc::testing
