// The worksheet reader on any bytes: the first byte chooses Retrieve or one
// of the Combines, the rest is the file. Whatever it holds, the reader ends
// in READY (a message or none) with a cell store that can be listed, and
// the formulas it kept, damaged code included, can be shown and recalculated.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>

#include "files/record_io.h"
#include "files/worksheet_reader.h"
#include "frame/error.h"
#include "formula/recalculation.h"
#include "formula/unparser.h"
#include "fresh_worksheet.h"
#include "sheet/cell_dump.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"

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

void use_formulas() {
    using namespace clc;
    for (Location r = g_formula_list.formulas.head; !r.is_none(); r = formula_next(r))
        unparse_formula({formula_code(r), formula_code_length(r)}, formula_own_cell(r), true, [](char) {});
    try {
        sort_formula_list();
        recalculate();
    } catch (const ResumeMainLoop&) {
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
    use_formulas();
    return 0;
}
