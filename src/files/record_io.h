// Record files: worksheets and the configuration file. Every record is
//
//   0  16-bit  record type
//   2  16-bit  data length n
//   4  n bytes data
//
// all words little-endian. The first record is a header (type 0), the last
// the end record (type 1, no data); the file layer's Ctrl-Z padding follows.
// Record data is only ever read through a FieldReader, which knows where
// the bytes read end.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "sheet/cell_ref.h"
#include "sheet/formula_record.h"

namespace clc {

inline constexpr uint16_t kHeaderRecord = 0;
inline constexpr uint16_t kEndRecord = 1;
inline constexpr int kRecordHeadBytes = 4;
// The longest data any reader takes: a formula cell with the longest code.
inline constexpr int kCellPrefixBytes = 5;
inline constexpr int kFormulaCellFixedBytes = kCellPrefixBytes + 8 + 2;
inline constexpr int kMaxRecordData = kFormulaCellFixedBytes + kMaxFormulaCode;

// Where records come from: the open main file, or bytes in memory. Either
// ends the same way: reading past the end is "Part of file is missing".
class RecordInput {
public:
    RecordInput() = default;
    explicit RecordInput(std::span<const uint8_t> bytes) : bytes_(bytes), from_memory_(true) {}
    void read(std::span<uint8_t> into);
    void skip(size_t count);

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool from_memory_ = false;
};

// Reading past what the record holds.
[[noreturn]] void report_short_record();

// The checked view of one record's data: reading past what the record
// holds is "Illegal file format". Inline, with one check a field: every
// cell of a file is read through it.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> data) : data_(data) {}
    uint8_t u8() { return *field(1); }
    uint16_t u16() {
        const uint8_t* p = field(2);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    // A word that no prompt could have set (a damaged or foreign file) reads
    // as the fallback.
    uint16_t u16_within(uint16_t low, uint16_t high, uint16_t fallback) {
        const uint16_t value = u16();
        return value >= low && value <= high ? value : fallback;
    }
    uint64_t u64() {
        uint64_t v;   // little-endian in the file as in the host
        std::memcpy(&v, field(8), sizeof v);
        return v;
    }
    CellRange range();
    std::span<const uint8_t> take(size_t count) { return {field(count), count}; }
    void bytes(std::span<uint8_t> into);
    // A fixed-size text field, kept NUL-terminated whatever the file holds.
    void text(std::span<char> field);
    size_t remaining() const { return data_.size() - position_; }

private:
    const uint8_t* field(size_t count) {
        if (count > remaining()) report_short_record();
        const uint8_t* p = data_.data() + position_;
        position_ += count;
        return p;
    }
    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

// Builds one record's data; the buffer is as large as any record.
class FieldWriter {
public:
    void u8(uint8_t v) { put(&v, 1); }
    void u16(uint16_t v);
    void u64(uint64_t v);
    void range(const CellRange& r);
    void bytes(std::span<const uint8_t> b) { put(b.data(), b.size()); }
    void text(std::span<const char> field);
    std::span<const uint8_t> data() const { return {buffer_.data(), length_}; }

private:
    void put(const uint8_t* p, size_t n);
    std::array<uint8_t, kMaxRecordData> buffer_;   // only the first length_ bytes are ever read
    size_t length_ = 0;
};

enum class Next : uint8_t { Continue, Stop };

// One entry of a reader's table. A record longer than `accepted` is cut to
// it. With `current`, the record is read over the setting's present bytes,
// so a shorter record replaces only the start of the field and `take` always
// sees the whole field; without it `take` sees exactly the bytes read.
struct RecordType {
    uint16_t type;
    uint16_t accepted;
    void (*current)(FieldWriter&);
    Next (*take)(FieldReader&);
};

// Reads records until a handler stops; types not in the table are skipped.
// The type finds its entry by index, not by search.
// The first record must be a header: else "Illegal file format".
void read_records(RecordInput& input, std::span<const RecordType> table);

// The head and the data, through the file layer.
void write_record(uint16_t type, std::span<const uint8_t> data);
void write_record(uint16_t type, const FieldWriter& fields);
void write_end_record();

}  // namespace clc
