// A printer that keeps what it is sent, for in-process sessions that have
// no driver files; it can be made to fail.
#pragma once
#include <string>

#include "drivers/driver_ops.h"

namespace clc::test {

struct RecordedPrinting {
    std::string raw;       // setup-string bytes
    std::string printed;   // print output
    int opens = 0;
    int jobs_ended = 0;
    bool failing = false;
};

inline RecordedPrinting g_recorded_printing;

inline const PrinterOps kRecordingPrinter = {
    .init_driver = nullptr,
    .open = [](int, int) { ++g_recorded_printing.opens; },
    .put_raw =
        [](uint8_t byte) {
            if (g_recorded_printing.failing) return false;
            g_recorded_printing.raw += static_cast<char>(byte);
            return true;
        },
    .put_char =
        [](uint8_t ch) {
            if (g_recorded_printing.failing) return false;
            g_recorded_printing.printed += static_cast<char>(ch);
            return true;
        },
    .close = [] {},
    .end_job = [] { ++g_recorded_printing.jobs_ended; },
};

}  // namespace clc::test
