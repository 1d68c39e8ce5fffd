/*
 * Sends print characters to the print file, the printer or nowhere, according to the channel kept
 * in the main file's state. Each carriage return is followed by a line feed, unless the printer
 * adds its own. Ctrl-Break during printing switches the channel to Cancelled, and output is then
 * dropped until the channel is set again.
 */
#include "files/print_output.h"

#include <algorithm>

#include "drivers/drivers.h"
#include "frame/error.h"
#include "frame/program_state.h"

namespace clc {
namespace {

void to_printer(uint8_t ch) {
    if (!pr_put_char(ch)) report_error(Err::PrinterError);
}

// A waiting Ctrl-Break stops printing without a message.
bool break_waiting() {
    int mode = static_cast<int>(g_program.mode);
    // Peeking first leaves any other key for its proper reader; only the break key is taken out.
    if (kb_peek_key(mode) != kBreakKeyCode) return false;
    kb_read_key(mode);
    return true;
}

}  // namespace

void open_printer_output(int interface, int baud_code, bool printer_adds_line_feed) {
    pr_open(interface, baud_code);
    g_main_file.channel = OutputChannel::Printer;
    g_main_file.printer_adds_line_feed = printer_adds_line_feed;
}

OutputChannel output_channel() { return g_main_file.channel; }

void set_output_channel(OutputChannel channel) { g_main_file.channel = channel; }

void put_output_char(uint8_t ch) {
    switch (g_main_file.channel) {
    case OutputChannel::File:
        write_byte(ch);
        if (ch == kCarriageReturn) write_byte(kLineFeed);
        return;
    case OutputChannel::Cancelled:
        return;
    case OutputChannel::Printer:
        // Asked before each character, so the one in hand is not printed after a break, while a
        // carriage return and its line feed stay together.
        if (break_waiting()) {
            g_main_file.channel = OutputChannel::Cancelled;
            return;
        }
        to_printer(ch);
        if (ch == kCarriageReturn && !g_main_file.printer_adds_line_feed) to_printer(kLineFeed);
        return;
    }
}

void put_output_line(std::span<const char> line) {
    if (g_main_file.channel == OutputChannel::File) {
        // A print file takes the line whole.
        auto end = std::find(line.begin(), line.end(), static_cast<char>(kCarriageReturn));
        // Noted before end moves past the CR, since a CR in last place would then look like none
        // found.
        const bool ended = end != line.end();
        if (ended) ++end;
        const auto length = static_cast<size_t>(end - line.begin());
        // "AB", CR, "C" writes A, B, CR and then LF; the C is ignored. A line without a CR goes
        // out whole, with no LF.
        write_bytes({reinterpret_cast<const uint8_t*>(line.data()), length});
        if (ended) write_byte(kLineFeed);
        return;
    }
    // After a break the loop still runs on, but put_output_char drops the rest.
    for (char c : line) {
        put_output_char(static_cast<uint8_t>(c));
        if (c == kCarriageReturn) return;
    }
}

}  // namespace clc
