/*
 * Combine and Xtract are driven by typed keys and checked by cell listing, prompt text and file
 * bytes. type() runs the program from start-up with an empty sheet, so only the saved files carry
 * over from one call to the next. A test therefore saves its source file first and combines or
 * retrieves it in a later run.
 */
#include "file_command_fixture.h"

namespace clc::testing {
namespace {

using FileCombineXtractTest = FileCommandTest;

// The file's A1 lands on the cell pointer: subtract leaves 12 - 5 = 7 in A1, add with the pointer
// on A2 gives 12 + 5 = 17 there, and copy replaces the 12 by 5.
TEST_F(FileCombineXtractTest, CombineSubtractAtTheCellPointer) {
    type("5~/FSfive~");
    EXPECT_EQ(dump_of(type("12~/FCSEfive~", true)), "A1 integer FF 7\n");
    EXPECT_EQ(dump_of(type("{DOWN}12~/FCAEfive~", true)), "A2 integer FF 17\n");
    EXPECT_EQ(dump_of(type("12~/FCCEfive~", true)), "A1 integer FF 5\n");
}

TEST_F(FileCombineXtractTest, CombineANamedRangeAsksForTheName) {
    type("5~/FSfive~");
    const std::string out = type("/FCCN");
    EXPECT_EQ(screen_row(out, 1), "Enter range name:");
    // A name the file does not define.
    EXPECT_EQ(message(type("/FCCNtotal~five~")), "Named range not found in worksheet file");
}

// The lost cells are told by a warning that a keyboard Enter answers; the
// macro that ran the combine then goes on with its next keys.
TEST_F(FileCombineXtractTest, ACombineThatLosesCellsWarnsAndItsMacroGoesOn) {
    type("1{RIGHT}2~/RNCr~A1.B1~/FSsrc~");
    // {LBRACE} and {TILDE} enter the macro as label text, so its keys act only when ALT-A runs it.
    // The combine is made at IV1, the last column: the 1 lands there and the 2 beside it has no
    // column left.
    const std::string macro =
        "{GOTO}Z1~'{LBRACE}GOTO}IV1{TILDE}/FCCNr{TILDE}src{TILDE}{LBRACE}GOTO}A5{TILDE}done{TILDE}~/RNC\\a~~{ALT-A}";
    std::string out = type(macro);
    EXPECT_EQ(message(out), "Part of combine file lost");
    EXPECT_TRUE(screen_row(out, 0).ends_with("ERROR"));
    out = type(macro + "~", true);
    EXPECT_EQ(message(out), "");
    const std::string cells = dump_of(out);
    EXPECT_NE(cells.find("IV1 integer FF 1\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("A5 label FF 'done\n"), std::string::npos) << cells;
}

TEST_F(FileCombineXtractTest, CombineEscStepsBack) {
    EXPECT_EQ(screen_row(type("/FCC{ESC}"), 1), "Copy  Add  Subtract");
    EXPECT_EQ(screen_row(type("/FCCN{ESC}"), 1), "Entire File  Named Range");
    EXPECT_EQ(screen_row(type("/FCCE{ESC}"), 1), "Entire File  Named Range");
    // Esc at the file name goes back past the range name already typed.
    EXPECT_EQ(screen_row(type("/FCCNtotal~{ESC}"), 1), "Entire File  Named Range");
    // An empty name is asked again.
    EXPECT_EQ(screen_row(type("/FCCN~"), 1), "Enter range name:");
}

TEST_F(FileCombineXtractTest, XtractValuesKeepsTheFormulaValues) {
    const std::string sheet = "3~{RIGHT}+A1*2~{RIGHT}9~";
    type(sheet + "/FXVpart~A1.B1~");
    // 4018000000000000 is the double 6, from 3*2, and B1 is now a plain number.
    EXPECT_EQ(dump_of(type("/FRpart~", true)), "A1 integer FF 3\nB1 number FF 4018000000000000\n");

    const std::string formulas = dump_of(type(sheet + "/FXFall~A1.C1~/FRall~", true));
    EXPECT_NE(formulas.find("B1 formula FF 4018000000000000"), std::string::npos) << formulas;
}

TEST_F(FileCombineXtractTest, XtractAsksTheRangeBesideTheName) {
    const std::string out = type("1~/FXFpart~");
    EXPECT_EQ(screen_row(out, 1).substr(0, 28), "Enter xtract file name: part");
    EXPECT_EQ(screen_row(out, 1).substr(40, 20), "Enter xtract range: ");
}

TEST_F(FileCombineXtractTest, XtractOverAFileAsksCancelOrReplace) {
    type("1~/FSpart~");
    const std::string first = read_file("PART.WKS");
    EXPECT_EQ(screen_row(type("2~/FXFpart~A1~"), 1), "Cancel  Replace");
    type("2~/FXFpart~A1~C");
    EXPECT_EQ(read_file("PART.WKS"), first);
    // ESC there goes back to the Formulas / Values menu.
    EXPECT_EQ(screen_row(type("2~/FXFpart~A1~{ESC}"), 1), "Formulas  Values");
    type("2~/FXFpart~A1~R");
    EXPECT_EQ(dump_of(type("/FRpart~", true)), "A1 integer FF 2\n");
}

TEST_F(FileCombineXtractTest, XtractEscStepsBack) {
    EXPECT_EQ(screen_row(type("/FXF{ESC}"), 1), "Formulas  Values");
    EXPECT_EQ(screen_row(type("/FXFpart~{ESC}"), 1).substr(0, 23), "Enter xtract file name:");
}

}  // namespace
}  // namespace clc::testing
