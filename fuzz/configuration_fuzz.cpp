// The configuration reader on any bytes: it ends with its settings read or
// a message, and the settings stay within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/configuration.h"
#include "frame/error.h"
#include "fresh_worksheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace clc;
    fuzzing::fresh_worksheet();
    try {
        read_configuration({data, size});
    } catch (const ResumeMainLoop&) {
    }
    const DefaultSettings& d = g_default_settings;
    const bool in_range = static_cast<uint16_t>(d.printer_interface) <= 3 && d.baud_rate <= 8 &&
                          d.left_margin <= 240 && d.right_margin <= 240 && d.top_margin <= 10 &&
                          d.bottom_margin <= 10 && d.page_length >= 20 && d.page_length <= 100 &&
                          std::memchr(d.setup.data(), 0, d.setup.size()) &&
                          std::memchr(d.startup_directory.data(), 0, d.startup_directory.size());
    if (!in_range) std::abort();
    return 0;
}
