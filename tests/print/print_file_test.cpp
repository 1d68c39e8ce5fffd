/*
 * Checks printed output byte by byte by driving the program through its keyboard. Each test types
 * a string of menu letters and cell entries, in which a tilde ends an entry, and then compares the
 * resulting file with lines built from expected values. Other tests look at the prompt or message
 * on the screen after the keys. Print settings live in the program, so the order of the keys
 * matters: file or printer first, then range and options, then Go.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "files/directories.h"

#include "print/print_fixture.h"

namespace clc::test {
namespace {

// Builds one expected line for each number from first to last, both included, with the cell
// starting at the given column.
std::vector<std::string> numbers_at(int at, int first, int last) {
    std::vector<std::string> text;
    for (int n = first; n <= last; ++n) text.push_back(number_at(at, n));
    return text;
}

// A default page has 66 lines: five at the top and five at the bottom leave 56 for the range, so
// 60 rows put four on the second page.
TEST_F(PrintTest, DefaultPagesHold56RangeLinesBetweenEmptyHeaderAndFooter) {
    type(numbers(1, 60) + "/pfout~rA1..A60~gq");
    EXPECT_EQ(file("OUT.PRN"),
              print_file(page_top() + numbers_at(4, 1, 56) + page_bottom() + page_top() + numbers_at(4, 57, 60)));
}

TEST_F(PrintTest, UnformattedPrintsOnlyTheRowsAndPageFillsTheWholePageLength) {
    type(numbers(1, 3) + "/pfout~oouqrA1..A3~gpq");
    // Three rows are out when Page is chosen, so 66 - 3 = 63 empty lines complete the page.
    EXPECT_EQ(file("OUT.PRN"), print_file(numbers_at(4, 1, 3) + blank_lines(63)));
}

TEST_F(PrintTest, PageAtTheTopOfAPageEjectsAWholeEmptyPage) {
    type("/pfout~pq");
    // Even with no line printed yet, Page advances by the full 66 lines.
    EXPECT_EQ(file("OUT.PRN"), print_file(blank_lines(66)));
}

TEST_F(PrintTest, TwoGoCommandsContinueOnTheSamePage) {
    type(numbers(1, 2) + "/pfout~rA1..A2~ggq");
    // The second Go adds its lines directly below the first, without a new page top.
    EXPECT_EQ(file("OUT.PRN"), print_file(page_top() + numbers_at(4, 1, 2) + numbers_at(4, 1, 2)));
    // Each Go starts with the border rows, on a new page or not.
    type("'Head{DOWN}" + numbers(2, 3) + "/pftwo~rA2..A3~obrA1~qggq");
    const std::vector<std::string> border = {"    Head"};
    EXPECT_EQ(file("TWO.PRN"), print_file(page_top() + border + numbers_at(4, 2, 3) + border + numbers_at(4, 2, 3)));
}

TEST_F(PrintTest, PagesTooShortForTheirMarginsCarryOneRangeLineEach) {
    // Page length 20 with margins of 10: 10 + 3 + 1 + 3 + 10 lines a page,
    // each header numbering its page; the last line of the range ends its page.
    type(numbers(1, 3) + "/pfout~rA1..A3~ohPage #~mt10~mb10~p20~qgq");
    std::vector<std::string> pages;
    for (int page = 1; page <= 3; ++page) {
        const std::vector<std::string> header = {"    Page " + std::to_string(page)};
        // Each page comes to 27 lines, more than the page length of 20, because one range line is
        // printed whatever the margins take. The 13 lines at the end are the three of the footer
        // and the bottom margin of 10.
        pages = pages + blank_lines(10) + header + blank_lines(2) + numbers_at(4, page, page) + blank_lines(13);
    }
    EXPECT_EQ(file("OUT.PRN"), print_file(pages));
}

TEST_F(PrintTest, ARangeWiderThanTheMarginsPrintsInBandsWithTheBordersRepeated) {
    // A1..E1 hold 1..5, A2..E2 11..15 and A3..E3 21..25; the margins 4..31
    // leave room for three columns of 9.
    std::string keys;
    for (int row = 0; row < 3; ++row) {
        for (int col = 1; col <= 5; ++col) keys += std::to_string(row * 10 + col) + "{RIGHT}";
        // HOME goes to A1, so the count after it leads to the start of the next row: after row 0
        // one step down reaches A2.
        keys += "{DOWN}{HOME}{DOWN " + std::to_string(row + 1) + "}";
    }
    type(keys + "/pfout~rB2..E3~obcA1~brA1~qomr31~qoouqgq");
    auto row = [](std::vector<int> values) {
        std::string line;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string cell = number_at(4 + 9 * static_cast<int>(i), values[i]);
            // Each cell text begins at the left edge of the line, so just the part beyond what is
            // already there is added.
            line += cell.substr(line.size());
        }
        return line;
    };
    // The border column takes one of the three places, so each band has room for two range
    // columns: B and C, then D and E. The border row adds the first line of each band in the same
    // way.
    const std::vector<std::string> band_1 = {row({1, 2, 3}), row({11, 12, 13}), row({21, 22, 23})};
    const std::vector<std::string> band_2 = {row({1, 4, 5}), row({11, 14, 15}), row({21, 24, 25})};
    // The second band starts on a new page, after 3 + 63 = 66 lines.
    EXPECT_EQ(file("OUT.PRN"), print_file(band_1 + blank_lines(63) + band_2));
}

TEST_F(PrintTest, BorderRowsOpenEveryPageOfTheMarginsAndLengthSet) {
    // Page length 20 without top and bottom margins: 14 lines between the
    // three heading lines at the top and the three at the bottom.
    type("'Head{DOWN}" + numbers(2, 20) + "/pfout~rA2..A20~obrA1~qomt0~qomb0~qop20~qgq");
    const std::vector<std::string> border = {"    Head"};
    // Of the 14 lines between the headings the border takes one, which leaves 13 for the range: 2
    // to 14 on the first page and 15 to 20 on the second.
    EXPECT_EQ(file("OUT.PRN"), print_file(blank_lines(3) + border + numbers_at(4, 2, 14) + blank_lines(3) +
                                          blank_lines(3) + border + numbers_at(4, 15, 20)));
}

TEST_F(PrintTest, AFirstColumnWiderThanTheMarginsIsPrintedAnyway) {
    type("{RIGHT}7{RIGHT}8{LEFT}/wcs40~/pfout~rB1..C1~omr30~qoouqgq");
    // Column B is 40 wide, but the margins 4..30 leave only 26. It is printed in full, with its
    // number 40 - 9 = 31 places further right than in a normal column, at 4 + 31 = 35. Column C
    // follows on the next page.
    EXPECT_EQ(file("OUT.PRN"), print_file(std::vector<std::string>{number_at(35, 7)} + blank_lines(65) + numbers_at(4, 8, 8)));
}

TEST_F(PrintTest, HeaderPartsAreLeftCentredAndRightWithPageNumberAndDate) {
    type("1~/pfout~rA1~ohPage #|Budget|@~qgpq");
    const CalendarDate today = get_date();
    // The year counts from 1900: 99 is written as 99, while 125 gets the prefix and becomes 2025.
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%s-%s%02d", today.day, std::string(month_name(today.month)).c_str(),
                  today.year >= 100 ? "20" : "", today.year % 100);
    std::string header = "    Page 1";
    // Between the margins 4 and 76 there are 72 columns, so the six letters start at 4 + (72 - 6)
    // / 2 = 37.
    header += std::string(37 - header.size(), ' ') + "Budget";
    header += std::string(66 - header.size(), ' ') + date;
    EXPECT_EQ(file("OUT.PRN"), print_file(blank_lines(2) + std::vector<std::string>{header} + blank_lines(2) +
                                          numbers_at(4, 1, 1) + blank_lines(60)));
}

TEST_F(PrintTest, CellFormulasListsEntriesWithTheirFormatsAndSkipsBlankCells) {
    // A3 receives a format but no entry, so it counts as blank and has no line in the output.
    type("1.5~/rff~~{DOWN}+A1*2~{DOWN}/rfp~~{DOWN}'text~/pfout~rA1..A4~oocouqgq");
    EXPECT_EQ(file("OUT.PRN"), print_file({"    A1: (F2) 1.5", "    A2: +A1*2", "    A4: 'text"}));
}

TEST_F(PrintTest, CellFormulasLinesEndAtTheLastColumnOfThePrintLine) {
    // Columns 0 to 240 of the 242-byte line are printed; the right margin
    // does not cut these lines, the line buffer does.
    const std::string label(240, 'x');
    type("'" + label + "~{DOWN}'short~/pfout~rA1..A2~oocoumr10~ml230~qgq");
    const std::string margin(230, ' ');
    // After a margin of 230 there is room for 11 characters: the five of the cell address and
    // label prefix, then six of the label.
    EXPECT_EQ(file("OUT.PRN"), print_file({margin + "A1: '" + label.substr(0, 6), margin + "A2: 'short"}));
}

TEST_F(PrintTest, ClearAllEmptiesHeaderAndFooterAndPrintsFormattedAsDisplayed) {
    // Clear All also drops the range, so A1 is entered again before Go.
    type("1~/pfout~rA1~ohHead~fFoot~oocouqcarA1~gpq");
    EXPECT_EQ(file("OUT.PRN"), print_file(page_top() + numbers_at(4, 1, 1) + blank_lines(60)));
}

TEST_F(PrintTest, SettingsSurviveSaveAndRetrieve) {
    const std::string print = "/pf~rA1..B2~ohHead~ofFoot~omr40~qomt1~qop30~obrA1~qaaq";
    // The file name is inserted behind the three characters /pf. For the second file the sheet has
    // been erased and retrieved, and no settings are typed again, so what it prints rests on the
    // saved ones.
    type(numbers(1, 2) + print.substr(0, 3) + "one" + print.substr(3) + "gq/fssheet~/wey/frsheet~/pftwo~agq");
    // Two empty files would compare equal, so the first must have content.
    ASSERT_NE(file("ONE.PRN").size(), 0u);
    EXPECT_EQ(file("TWO.PRN"), file("ONE.PRN"));
}

TEST_F(PrintTest, RangeAndBordersMoveWithInsertDeleteAndMove) {
    // Column A inserted, row 1 deleted, then the block moved two rows down.
    const std::string set = "/pprB2..C4~obrB2~qq/wicA1~/wdrA1~/mA1..D3~A3~";
    EXPECT_EQ(screen_row(type(set + "/ppr"), 1), "Enter Print range: C3..D5");
    EXPECT_EQ(screen_row(type(set + "/ppobr"), 1), "Enter Border Rows: C3");
}

struct PromptCase {
    const char* keys;
    const char* shown;
};

TEST_F(PrintTest, PromptsOfferTheCurrentSettings) {
    const PromptCase cases[] = {
        {"/wgdpl10~qq/ppoml", "Enter Left Margin (0..240): 10"},
        {"/ppomr60~qomr", "Enter Right Margin (0..240): 60"},
        {"/ppop40~p", "Enter Lines per Page (20..100): 40"},
        {"/ppos\\027E~s", "Enter Setup String: \\027E"},
        {"/ppohLeft|Mid~h", "Enter Header Line: Left|Mid"},
        {"/pprA1..B3~r", "Enter Print range: A1..B3"},
        // Clear Format takes the configured defaults, not the built-in ones.
        {"/wgdpl10~qq/ppoml2~qcfoml", "Enter Left Margin (0..240): 10"},
        // Clear All forgets the range.
        {"/pprA1..B3~car", "Enter Print range: A1"},
    };
    for (const PromptCase& c : cases) {
        // The keys stop with the prompt still open, so the screen shows the value it offers.
        const std::string out = type(c.keys);
        EXPECT_EQ(screen_row(out, 1), c.shown) << c.keys;
    }
}

TEST_F(PrintTest, NumbersOutsideTheirLimitsAreRefusedAndTheOldValueStays) {
    const struct {
        const char* keys;
        const char* message;
        const char* asked_again;
    } cases[] = {
        {"/ppoml241~", "Illegal left margin", "Enter Left Margin (0..240): 4"},
        {"/ppomr241~", "Illegal right margin", "Enter Right Margin (0..240): 76"},
        {"/ppomt11~", "Illegal top margin", "Enter Top Margin (0..10): 2"},
        {"/ppomb11~", "Illegal bottom margin", "Enter Bottom Margin (0..10): 2"},
        {"/ppop19~", "Illegal page length", "Enter Lines per Page (20..100): 66"},
        {"/ppop101~", "Illegal page length", "Enter Lines per Page (20..100): 66"},
        {"/ppop99999~", "Illegal page length", "Enter Lines per Page (20..100): 66"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message(type(c.keys)), c.message) << c.keys;
        // One more Enter dismisses the message and returns to the same prompt, which must offer
        // the value from before the refused number.
        EXPECT_EQ(screen_row(type(c.keys + std::string("~")), 1), c.asked_again) << c.keys;
    }
}

TEST_F(PrintTest, EscInThePrintMenuClosesTheFileAndFileAsksForANameAgain) {
    const std::string out = type("1~/pffirst~rA1~g{ESC}f");
    // Esc has closed the file, so its contents are complete although the program is still in the
    // print menu.
    EXPECT_EQ(file("FIRST.PRN"), print_file(page_top() + numbers_at(4, 1, 1)));
    EXPECT_EQ(screen_row(out, 1).substr(0, 22), "Enter print file name:");
}

TEST_F(PrintTest, ThePrinterGetsTheSetupStringAndAppendsToPrinterOut) {
    dir_.write("PRINTER.OUT", "before\r\n");
    type("1~/pprA1~os\\027E\\\\~qgq");
    // The code is decimal: \027 sends the byte 27, hexadecimal 1b, and a doubled backslash sends
    // one. The literal is split because E is a hexadecimal digit and would otherwise join the
    // escape.
    EXPECT_EQ(file("PRINTER.OUT"), "before\r\n\x1b" "E\\" + lines(page_top() + numbers_at(4, 1, 1)));
    // A print file never gets it.
    type("1~/pfout~rA1~os\\027E~qgq");
    EXPECT_EQ(file("OUT.PRN"), print_file(page_top() + numbers_at(4, 1, 1)));
}

TEST_F(PrintTest, WithAutoLfThePrinterGetsBareCrButAPrintFileStillGetsCrLf) {
    // The same settings serve both outputs, first the printer and then the file, so the difference
    // in line ends comes from the destination alone.
    type("1~/wgdpayqq/pprA1~oouqgq/pfout~gq");
    EXPECT_EQ(file("PRINTER.OUT"), number_at(4, 1) + "\r");
    EXPECT_EQ(file("OUT.PRN"), print_file(numbers_at(4, 1, 1)));
}

TEST_F(PrintTest, ABadSetupCodeStopsThePrintAfterTheBytesBeforeIt) {
    // A code needs three digits, and \27E has two. The A before it has already been sent by the
    // time the error is found.
    const std::string out = type("1~/pprA1~osA\\27E~qg");
    EXPECT_EQ(message(out).substr(0, 37), "Illegal \"\\nnn\" code in setup string");
    EXPECT_EQ(file("PRINTER.OUT"), "A");
}

TEST_F(PrintTest, WaitAsksForNewPaperAtTheEndOfEveryPrinterPage) {
    const std::string out = type(numbers(1, 21) + "/wgdpwyqq/pprA1..A21~ooup20~qg");
    EXPECT_EQ(message(out).substr(0, 29), "Replace paper - press any key");
    // The 21st row is held back until a key is pressed, so just the 20 lines of the first page
    // have reached the printer.
    EXPECT_EQ(file("PRINTER.OUT"), lines(numbers_at(4, 1, 20)));
}

}  // namespace
}  // namespace clc::test
