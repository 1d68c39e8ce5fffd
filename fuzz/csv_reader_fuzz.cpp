// clc-convert's CSV reader on any bytes, as it fills a worksheet: a text
// it refuses leaves an InputError and nothing else; a text it takes is
// written back as CSV, and that CSV is taken again and written back the
// same, so nothing the reader stored is lost or changed by a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "convert/csv.h"
#include "convert/sheet_csv.h"
#include "fresh_worksheet.h"

namespace {

using namespace clc::convert;

bool filled(std::string_view text) {
    clc::fuzzing::fresh_worksheet();
    try {
        csv_to_worksheet(text);
        return true;
    } catch (const InputError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!filled({reinterpret_cast<const char*>(data), size})) return 0;
    worksheet_to_csv({.displayed = true});
    const std::string once = worksheet_to_csv({});
    if (!filled(once)) std::abort();
    if (worksheet_to_csv({}) != once) std::abort();
    return 0;
}
