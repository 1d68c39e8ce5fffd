// The worksheet reader on any bytes: the first byte chooses Retrieve or one
// of the Combines, the rest is the file. Whatever it holds, the reader ends
// in READY (a message or none) with a cell store that can be listed.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>

#include "files/record_io.h"
#include "files/worksheet_reader.h"
#include "frame/error.h"
#include "fresh_worksheet.h"
#include "sheet/cell_dump.h"

namespace {

// Discards what the listing writes; the listing only has to read every cell.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

void read(uint8_t mode, std::span<const uint8_t> file) {
    using namespace clc;
    RecordInput input(file);
    const CellRef target{static_cast<uint16_t>(mode & 0xF0), static_cast<uint16_t>((mode & 0x0F) * 100)};
    switch (mode % 5) {
        case 0: read_worksheet_retrieve(input); break;
        case 1: read_worksheet_combine(input, target, "", CombineOperation::Copy); break;
        case 2: read_worksheet_combine(input, target, "", CombineOperation::Add); break;
        case 3: read_worksheet_combine(input, target, "", CombineOperation::Subtract); break;
        default: read_worksheet_combine(input, target, "A", CombineOperation::Copy); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    clc::fuzzing::fresh_worksheet();
    try {
        read(data[0], {data + 1, size - 1});
    } catch (const clc::ResumeMainLoop&) {
    }
    NullBuffer nothing;
    std::ostream out(&nothing);
    clc::write_cell_dump(out);
    return 0;
}
