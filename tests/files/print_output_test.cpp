/*
 * Checks text sent byte by byte or as a line to a print file or a printer, with keyboard and
 * printer replaced by fakes. The fixture points g_drivers at two tables of functions that share
 * the global g_fake: a test queues keys or a failure there, opens an output, sends text and then
 * reads back what arrived. An output has to be opened before text is sent.
 */
#include "files/print_output.h"

#include <deque>

#include "drivers/drivers.h"
#include "file_test_support.h"

namespace clc {
namespace {

using testing::outcome_of;
using testing::reported;

// A printer that records what it receives and a keyboard with keys waiting.
struct FakeDevices {
    std::string printed;
    std::deque<uint16_t> keys;
    bool printer_fails = false;
    int opened_interface = -1;
};
FakeDevices g_fake;

KeyboardOps fake_keyboard() {
    KeyboardOps ops{};
    ops.read_key = [](int) -> uint16_t {
        // The queue must hold a key here, since front and pop_front on an empty deque are
        // undefined; peek_key tells whether one waits and leaves it in place.
        uint16_t k = g_fake.keys.front();
        g_fake.keys.pop_front();
        return k;
    };
    ops.peek_key = [](int) -> uint16_t { return g_fake.keys.empty() ? kNoKeyWaiting : g_fake.keys.front(); };
    return ops;
}

PrinterOps fake_printer() {
    PrinterOps ops{};
    ops.open = [](int interface, int) { g_fake.opened_interface = interface; };
    ops.put_char = [](uint8_t ch) {
        if (g_fake.printer_fails) return false;
        g_fake.printed += static_cast<char>(ch);
        return true;
    };
    return ops;
}

const KeyboardOps kFakeKeyboard = fake_keyboard();
const PrinterOps kFakePrinter = fake_printer();

class PrintOutputTest : public testing::FileLayerTest {
protected:
    void SetUp() override {
        FileLayerTest::SetUp();
        g_fake = {};
        // Saved after the base set-up and put back before the base tear-down, so the base class
        // finds the drivers it left.
        saved_ = g_drivers;
        g_drivers.kb = &kFakeKeyboard;
        g_drivers.pr = &kFakePrinter;
    }
    void TearDown() override {
        g_drivers = saved_;
        FileLayerTest::TearDown();
    }
    static void print(std::string_view text) {
        for (char c : text) put_output_char(static_cast<uint8_t>(c));
    }
    DriverState saved_;
};

TEST_F(PrintOutputTest, APrintFileGetsCrLfLineEnds) {
    create_output(FileKind::Print, "report");
    print("ab\rc");
    const char line[] = "line\rnot sent";
    // Sending ends with the carriage return, so the text after it stays out of the file.
    put_output_line(line);
    finish_output();
    EXPECT_EQ(dir.read("REPORT.PRN").substr(0, 10), "ab\r\ncline\r");
    EXPECT_EQ(dir.read("REPORT.PRN").substr(10, 2), "\n\x1a");
}

TEST_F(PrintOutputTest, ThePrinterGetsALineFeedUnlessItAddsItsOwn) {
    open_printer_output(1, 7, false);
    EXPECT_EQ(g_fake.opened_interface, 1);
    print("a\r");
    open_printer_output(1, 7, true);
    print("b\r");
    finish_output();   // nothing for the printer
    // False turned the first carriage return into CR LF; true passed the second on alone.
    EXPECT_EQ(g_fake.printed, "a\r\nb\r");
    EXPECT_EQ(dir.listing(), "");
}

TEST_F(PrintOutputTest, CtrlBreakCancelsPrintingWithoutAMessage) {
    open_printer_output(0, 0, false);
    print("ab");
    g_fake.keys = {kBreakKeyCode, 'x'};
    EXPECT_EQ(outcome_of([] { print("cd\r"); }), testing::kReturned);
    // The waiting break stops the output before c, and the call still returns normally.
    EXPECT_EQ(g_fake.printed, "ab");
    EXPECT_EQ(output_channel(), OutputChannel::Cancelled);
    EXPECT_EQ(g_fake.keys.size(), 1u);   // only the break was taken
}

TEST_F(PrintOutputTest, APrinterFailureIsAPrinterError) {
    open_printer_output(0, 0, false);
    g_fake.printer_fails = true;
    EXPECT_EQ(outcome_of([] { put_output_char('a'); }), reported(Err::PrinterError));
}

}  // namespace
}  // namespace clc
