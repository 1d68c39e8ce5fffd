// The exact rules below the menus: header and footer layout, setup-string
// codes, and printing to the printer (recorded in process).
#include <gtest/gtest.h>

#include <string>

#include "commands/menu_fixture.h"
#include "files/configuration.h"
#include "files/print_output.h"
#include "sheet/worksheet_settings.h"
#include "print/page_heading.h"
#include "print/print_engine.h"
#include "print/print_job.h"
#include "print/setup_string.h"
#include "support/fresh_worksheet.h"
#include "support/recording_printer.h"
#include "ui/screen_output.h"

namespace clc::test {
namespace {

// The heading written into a fresh print line, trailing blanks removed.
std::string heading(std::string_view text, int left, int right, uint16_t page = 1) {
    char line[kLineBufferSize];
    std::fill_n(line, kLineBufferSize, ' ');
    ScreenOutputScope keep;
    output_to_buffer(line, kLineBufferSize);
    put_heading(text, {left, right, page, CalendarDate{85, 3, 15}});
    std::string s(line, kLineBufferSize);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

struct HeadingCase {
    const char* text;
    int left;
    int right;
    uint16_t page;
    std::string expected;
};

TEST(PageHeading, PartsArePlacedLeftCentredAndRight) {
    const HeadingCase cases[] = {
        {"Title", 4, 76, 1, "    Title"},
        {"|Mid", 0, 10, 1, "    Mid"},             // (0 + 10) / 2 - 3 / 2
        {"||R", 0, 10, 1, "         R"},
        {"Page #", 2, 40, 12, "  Page 12"},
        {"||#", 0, 10, 123, "        123"},          // '#' measures 2 whatever the number
        {"||@", 0, 20, 1, "          15-Mar-85"},   // '@' measures 10: the date and its blank
        {"|WIDE CENTRE TEXT|", 0, 4, 1, "WIDE CENTRE TEXT"},   // a negative place is 0
        {"a|b|c|not printed", 0, 10, 1, "a    b   c"},
        {"", 4, 76, 1, ""},
    };
    for (const HeadingCase& c : cases) EXPECT_EQ(heading(c.text, c.left, c.right, c.page), c.expected) << c.text;
}

class SetupString : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_drivers;
        g_drivers.pr = &kRecordingPrinter;
        g_recorded_printing = {};
    }
    void TearDown() override {
        g_drivers = saved_;
        g_recorded_printing = {};
    }
    DriverState saved_;
};

TEST_F(SetupString, CodesSendTheirBytes) {
    const struct {
        const char* text;
        std::string sent;
    } cases[] = {
        {"\\027E", "\x1b" "E"},
        {"a\\\\b", "a\\b"},
        {"\\300", ","},   // 300 modulo 256
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        g_recorded_printing = {};
        EXPECT_EQ(raised([&] { send_setup_string(c.text); }), std::nullopt) << c.text;
        EXPECT_EQ(g_recorded_printing.raw, c.sent) << c.text;
    }
}

TEST_F(SetupString, ABadCodeIsAnErrorAfterTheBytesBeforeIt) {
    for (const char* text : {"ab\\27E", "ab\\", "ab\\x"}) {
        g_recorded_printing = {};
        EXPECT_EQ(raised([&] { send_setup_string(text); }), Err::IllegalSetupCode) << text;
        EXPECT_EQ(g_recorded_printing.raw, "ab") << text;
    }
    g_recorded_printing.failing = true;
    EXPECT_EQ(raised([] { send_setup_string("x"); }), Err::PrinterError);
}

// Printing to the recording printer through the menus, with the built-in
// default settings.
class PrinterJob : public MenuTest {
protected:
    void SetUp() override {
        reset_default_settings();
        reset_print_job();
        MenuTest::SetUp();
    }
};

TEST_F(PrinterJob, GoWithoutAPrintRangeBeepsAndPrintsNothing) {
    run("/ppgq");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(g_recorded_printing.printed, "");
    EXPECT_EQ(g_print_job.line_on_page, 0);
}

TEST_F(PrinterJob, ANewPrintCommandRestartsThePageNumberButKeepsTheLine) {
    run("1~/pprA1~gq");
    EXPECT_EQ(g_print_job.line_on_page, 6);
    EXPECT_EQ(g_recorded_printing.jobs_ended, 1);   // Quit hands the job on
    run("/ppq");
    EXPECT_EQ(g_print_job.page_number, 1);
    EXPECT_EQ(g_print_job.line_on_page, 6);
    run("/pppaq");   // Page ends the page; Align puts the paper back at its top
    EXPECT_EQ(g_print_job.line_on_page, 0);
    EXPECT_EQ(g_print_job.page_number, 1);
}

TEST_F(PrinterJob, ACancelledJobRunsToItsEndUncountedAndThePrinterIsBackAfterIt) {
    run("1~/pprA1~q");
    open_printer_output(0, 0, false);
    set_output_channel(OutputChannel::Cancelled);
    print_range(g_worksheet_settings.print.range, {});
    EXPECT_EQ(g_recorded_printing.printed, "");
    EXPECT_EQ(g_print_job.line_on_page, 0);
    EXPECT_EQ(output_channel(), OutputChannel::Printer);
    set_output_channel(OutputChannel::File);
}

// Print ranges as a damaged worksheet file may hold them: reversed, or
// running off the worksheet, whose cells alone are printed.
TEST_F(PrinterJob, DamagedPrintRangesPrintTheCellsOnTheWorksheet) {
    run("{GOTO}A2047~4~{DOWN}5~");
    const std::string rows_4_5 = "           4\r\n           5\r\n";
    const struct {
        CellRange range;
        std::string printed;
        int beeps;
    } cases[] = {
        {{0, 2047, 0, 2046}, rows_4_5, 0},
        {{0, 2046, 0, 0xFFFE}, rows_4_5, 0},
        {{0x100, 0, 0x200, 3}, "", 1},   // wholly right of column IV
    };
    for (const auto& c : cases) {
        g_recorded_printing = {};
        g_worksheet_settings.print.range = c.range;
        run("/ppoouqgq");
        EXPECT_EQ(g_recorded_printing.printed, c.printed) << c.range.first_col << " " << c.range.last_row;
        EXPECT_EQ(beeps(), c.beeps) << c.range.first_col;
    }
}

TEST_F(PrinterJob, AFailingPrinterIsAPrinterError) {
    g_recorded_printing.failing = true;
    Outcome r = run("1~/pprA1~g~");
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.last_error, Err::PrinterError);
}

}  // namespace
}  // namespace clc::test
