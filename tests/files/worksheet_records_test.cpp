// Record framing and the table-driven record reader, on bytes in memory, and
// the checks on formula code that comes from a file.
#include <gtest/gtest.h>

#include "file_test_support.h"
#include "files/file_formula_code.h"
#include "files/record_io.h"
#include "sheet/opcodes.h"
#include "sheet/reference_words.h"
#include "worksheet_test_support.h"

namespace clc {
namespace {

using testing::kReturned;
using testing::outcome_of;
using testing::record;
using testing::reported;
using testing::u16s;

// A setting read over its present value, a handler that sees only the
// bytes read, and what each was given.
std::string g_field = "abcd";
// Each type 3 record adds its bytes and a bar, so the records "abc" and "z" give "abc|z|" and the
// place where one record ends stays visible.
std::string g_seen;

// A row gives the record type, the number of data bytes accepted, an optional writer and the
// reader. The writer supplies the present value first and the record's bytes are laid over it, so
// the reader of type 2 can take its full 4 bytes from a shorter record. Type 0 serves as the
// header and type 1 ends the read.
constexpr RecordType kTestTable[] = {
    {0, 2, nullptr, [](FieldReader& in) { in.u16(); return Next::Continue; }},
    {1, 0, nullptr, [](FieldReader&) { return Next::Stop; }},
    {2, 4,
     [](FieldWriter& out) { out.bytes({reinterpret_cast<const uint8_t*>(g_field.data()), g_field.size()}); },
     [](FieldReader& in) {
         // For a record holding XY these four bytes are XYcd: two from the record, two from the
         // present value.
         std::span<const uint8_t> b = in.take(4);
         g_field.assign(b.begin(), b.end());
         return Next::Continue;
     }},
    {3, 3, nullptr,
     [](FieldReader& in) {
         std::span<const uint8_t> b = in.take(in.remaining());
         g_seen.append(b.begin(), b.end()).append("|");
         return Next::Continue;
     }},
    {4, 8, nullptr, [](FieldReader& in) { in.range(); return Next::Continue; }},
};

// Both globals are reset first, so a case can't pass or fail on what an earlier one left. The
// result tells a normal return from a reported error.
testing::Outcome read(const std::string& bytes) {
    g_field = "abcd";
    g_seen.clear();
    return outcome_of([&] {
        RecordInput input({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        read_records(input, kTestTable);
    });
}

const std::string kStart = record(0, u16s(1));
const std::string kStop = record(1, "");

TEST(RecordReader, DispatchesSkipsCutsAndFillsFields) {
    struct Case {
        const char* what;
        std::string body;
        std::string field;
        std::string seen;
    };
    // Several bodies end with one more short record. It is found only if the reader has stepped
    // over the whole record before it: "abcdef" yields abc, and the three bytes left over must be
    // skipped for "z" to be read as a record of its own.
    const Case cases[] = {
        {"unknown types are skipped, long ones too", record(99, std::string(100, 'x')) + record(3, "ab"), "abcd",
         "ab|"},
        {"a longer record is cut to what is accepted", record(3, "abcdef") + record(3, "z"), "abcd", "abc|z|"},
        {"a shorter setting replaces only the start", record(2, "XY"), "XYcd", ""},
        {"a full setting replaces it all", record(2, "WXYZ"), "WXYZ", ""},
        {"a longer setting is cut", record(2, "123456") + record(3, "q"), "1234", "q|"},
        {"nothing after the end record is read", kStop + "garbage that is not a record", "abcd", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(kStart + c.body + kStop), kReturned) << c.what;
        EXPECT_EQ(g_field, c.field) << c.what;
        EXPECT_EQ(g_seen, c.seen) << c.what;
    }
}

TEST(RecordReader, DamagedFramingGivesItsMessage) {
    struct Case {
        const char* what;
        std::string bytes;
        Err error;
    };
    // Two kinds of shortage are kept apart. Bytes that the file itself lacks, such as 7 of the 10
    // announced, mean a missing part; a record that is complete but too small for its field, 5
    // bytes where a range needs 8, means an illegal format.
    const Case cases[] = {
        {"first record not a header", record(3, "ab") + kStart + kStop, Err::IllegalFileFormat},
        {"empty file", "", Err::PartOfFileMissing},
        {"no end record", kStart + record(3, "ab"), Err::PartOfFileMissing},
        {"cut inside a head", kStart + "\x03", Err::PartOfFileMissing},
        {"cut inside the data", kStart + u16s(3) + u16s(10) + "abc", Err::PartOfFileMissing},
        {"cut inside skipped data", kStart + u16s(99) + u16s(1000) + std::string(500, 'x'), Err::PartOfFileMissing},
        {"a field past the record's data", kStart + record(4, "short") + kStop, Err::IllegalFileFormat},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.bytes), reported(c.error)) << c.what;
}

// Takes int so that opcodes and plain numbers can be mixed in one list; values must fit in a byte,
// as the copy keeps just the low eight bits.
std::vector<uint8_t> code(std::initializer_list<int> bytes) { return {bytes.begin(), bytes.end()}; }

// Damaged code from a file is kept; moving its references stays inside the
// code and stops where the evaluator would.
TEST(FileFormulaCode, DamagedCodeIsMovedOnlyUpToWhereItBreaks) {
    const uint8_t ref = uint8_t(Op::CELLREF);
    const uint8_t end = uint8_t(Op::END);
    struct Case {
        const char* what;
        std::vector<uint8_t> code;
        std::vector<uint8_t> moved;
    };
    // A reference is an opcode, a column word and a row word, low byte first, so moving by -1, -1
    // turns 2 0 4 0 into 1 0 3 0. The walk stops at END, at an opcode it does not know, and at a
    // reference with fewer than four bytes left, which stays whole instead of being half moved.
    const Case cases[] = {
        {"bytes after END stay", code({ref, 2, 0, 4, 0, end, ref, 2, 0, 4, 0}),
         code({ref, 1, 0, 3, 0, end, ref, 2, 0, 4, 0})},
        {"no END", code({ref, 2, 0, 4, 0}), code({ref, 1, 0, 3, 0})},
        {"unknown opcode", code({200, ref, 2, 0, 4, 0, end}), code({200, ref, 2, 0, 4, 0, end})},
        {"reference past the end", code({ref, 2, 0, 4}), code({ref, 2, 0, 4})},
        {"empty", code({}), code({})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.code;
        shift_absolute_references(bytes, -1, -1);
        EXPECT_EQ(bytes, c.moved) << c.what;
    }
}

TEST(FileFormulaCode, AbsoluteWordsMoveAndWrapRelativeAndDestroyedStay) {
    const uint16_t rel_col = typed_relative_word(0, 3);
    const uint16_t rel_row = typed_relative_word(1, 4);
    std::vector<uint8_t> c = {uint8_t(Op::CELLREF), 2, 0, 4, 0,                                   // $C$5
                              uint8_t(Op::CELLREF), uint8_t(rel_col), uint8_t(rel_col >> 8),     // relative
                              uint8_t(rel_row), uint8_t(rel_row >> 8),
                              uint8_t(Op::CELLREF), 0xFF, 0xFF, 0xFF, 0xFF,                       // destroyed
                              uint8_t(Op::RANGEREF), 0, 0, 1, 0, 255, 0, 0xFF, 7,                // $A$2..$IV$2048
                              uint8_t(Op::ADD), uint8_t(Op::END)};
    shift_absolute_references(c, -2, -4);
    // Columns wrap at 256 and rows at 2048. Moved by -2, -4, the range start 0, 1 becomes 254,
    // 2045 (0xFD 7) and its end 255, 2047 becomes 253, 2043 (0xFB 7). A word of 0xFFFF marks a
    // destroyed reference and must not be turned into a position.
    const std::vector<uint8_t> want = {uint8_t(Op::CELLREF), 0, 0, 0, 0,
                                       uint8_t(Op::CELLREF), uint8_t(rel_col), uint8_t(rel_col >> 8),
                                       uint8_t(rel_row), uint8_t(rel_row >> 8),
                                       uint8_t(Op::CELLREF), 0xFF, 0xFF, 0xFF, 0xFF,
                                       uint8_t(Op::RANGEREF), 254, 0, 0xFD, 7, 253, 0, 0xFB, 7,
                                       uint8_t(Op::ADD), uint8_t(Op::END)};
    EXPECT_EQ(c, want);
}

}  // namespace
}  // namespace clc
