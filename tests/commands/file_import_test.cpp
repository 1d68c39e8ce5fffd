/*
 * File Import is given print files written byte by byte, and the cells it makes are read from the
 * listing. Text mode turns a line into one label, while Numbers mode spreads a line's numbers and
 * quoted strings over columns; both go down a row per line. The closing \x1a marks the end of the
 * file, and import reports a file without it.
 */
#include "file_command_fixture.h"

namespace clc::testing {
namespace {

using FileImportTest = FileCommandTest;

// The empty line makes no cell but still takes a row, so the third line goes to A3 with its
// leading spaces kept.
TEST_F(FileImportTest, TextModeMakesOneLabelPerLine) {
    write_file("NOTES.PRN", "Hello world\r\n\r\n  Third line\r\n\x1a");
    EXPECT_EQ(dump_of(type("/FITnotes~", true)),
              "A1 label FF 'Hello world\n"
              "A3 label FF '  Third line\n");
}

// Text outside quotes, such as the x, is skipped and takes no column. A quote left open runs to
// the end of the line. 12.5 is stored as a double, whole numbers as integers.
TEST_F(FileImportTest, NumbersModeTakesNumbersAndQuotedLabels) {
    write_file("DATA.PRN", "\"Smith\", 12.5 , -3 x 4\r\n$7 \"open\r\n\x1a");
    EXPECT_EQ(dump_of(type("/FINdata~", true)),
              "A1 label FF 'Smith\n"
              "B1 number FF 4029000000000000\n"
              "C1 integer FF -3\n"
              "D1 integer FF 4\n"
              "A2 integer FF 7\n"
              "B2 label FF 'open\n");
}

TEST_F(FileImportTest, ImportStartsAtTheCellPointer) {
    write_file("DATA.PRN", "1 2\r\n3\r\n\x1a");
    EXPECT_EQ(dump_of(type("{RIGHT}{DOWN}/FINdata~", true)),
              "B2 integer FF 1\n"
              "C2 integer FF 2\n"
              "B3 integer FF 3\n");
}

TEST_F(FileImportTest, ImportedNumbersAreRecalculated) {
    write_file("DATA.PRN", "5\r\n\x1a");
    const std::string cells = dump_of(type("{RIGHT}+A1*2~{LEFT}/FINdata~", true));
    // 4024000000000000 is the double 10, so B1 was worked out again from the imported 5.
    EXPECT_NE(cells.find("B1 formula FF 4024000000000000"), std::string::npos) << cells;
}

// The 2 and the 3 are dropped without using up column IV, so the label still finds it free.
TEST_F(FileImportTest, NumbersStopShortOfColumnIV) {
    write_file("DATA.PRN", "1 2 3 \"x\"\r\n\x1a");
    EXPECT_EQ(dump_of(type("{GOTO}IU1~/FINdata~", true)),
              "IU1 integer FF 1\n"
              "IV1 label FF 'x\n");
}

TEST_F(FileImportTest, ALabelPastColumnIVIsWorksheetFull) {
    write_file("DATA.PRN", "\"a\" \"b\"\r\n\x1a");
    const std::string out = type("{GOTO}IV1~/FINdata~", true);
    EXPECT_EQ(message(out), "Worksheet full");
    EXPECT_EQ(dump_of(out), "IV1 label FF 'a\n");
}

TEST_F(FileImportTest, FailuresKeepWhatWasImported) {
    write_file("NOEND.PRN", "one\r\ntwo\r\n");
    std::string out = type("/FITnoend~", true);
    EXPECT_EQ(message(out), "Part of file is missing");
    EXPECT_EQ(dump_of(out), "A1 label FF 'one\nA2 label FF 'two\n");

    // 241 characters are one too many, and the line before stays imported; the 240 of FULL.PRN
    // just fit.
    write_file("LONG.PRN", "ok\r\n" + std::string(241, 'x') + "\r\n\x1a");
    out = type("/FITlong~", true);
    EXPECT_EQ(message(out), "Input line too long (240 characters max)");
    EXPECT_EQ(dump_of(out), "A1 label FF 'ok\n");

    write_file("FULL.PRN", std::string(240, 'y') + "\r\n\x1a");
    EXPECT_EQ(dump_of(type("/FITfull~", true)), "A1 label FF '" + std::string(240, 'y') + "\n");
}

// Row 2048 is the last, so the 3 has no row and is dropped.
TEST_F(FileImportTest, TheLastRowEndsTheImport) {
    write_file("DATA.PRN", "1\r\n2\r\n3\r\n\x1a");
    EXPECT_EQ(dump_of(type("{GOTO}A2047~/FINdata~", true)),
              "A2047 integer FF 1\n"
              "A2048 integer FF 2\n");
}

TEST_F(FileImportTest, EscStepsBack) {
    write_file("DATA.PRN", "1\r\n\x1a");
    EXPECT_EQ(screen_row(type("/FIN{ESC}"), 1), "Text  Numbers");
    EXPECT_EQ(message(type("/FINnosuch~")), "File does not exist");
}

}  // namespace
}  // namespace clc::testing
