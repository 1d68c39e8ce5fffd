/*
 * Decodes the setup text in one pass and hands each byte to the printer driver through send, which
 * turns a driver failure into an error report.
 */
#include "print/setup_string.h"

#include <cstdint>

#include "drivers/drivers.h"
#include "frame/error.h"

namespace clc {
namespace {

constexpr char kEscape = '\\';
constexpr int kCodeDigits = 3;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void send(uint8_t byte) {
    if (!pr_put_raw(byte)) report_error(Err::PrinterError);
}

}  // namespace

void send_setup_string(std::string_view text) {
    // Without a NUL, find gives npos and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kEscape) {
            send(static_cast<uint8_t>(text[i]));
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == kEscape) {
            send(static_cast<uint8_t>(kEscape));
            ++i;
            continue;
        }
        int value = 0;
        for (int d = 1; d <= kCodeDigits; ++d) {
            // The length is tested first, so a code cut short by the end of the text is refused
            // without reading past it.
            if (i + d >= text.size() || !is_digit(text[i + d])) report_error(Err::IllegalSetupCode);
            value = value * 10 + (text[i + d] - '0');
        }
        send(static_cast<uint8_t>(value));
        // Skips the digits, and the loop's own step passes the backslash: "\027" builds 0, 2, 27
        // and moves on by four characters.
        i += kCodeDigits;
    }
}

}  // namespace clc
