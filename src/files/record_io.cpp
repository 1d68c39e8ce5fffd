/*
 * Moves records between a byte source or the open file and typed fields. read_records reads a
 * head, finds the table entry for its type, loads the data into one shared buffer and hands the
 * entry's handler a FieldReader over it, until a handler returns Next::Stop. RecordInput supplies
 * the bytes from the file or from memory. In the other direction a FieldWriter collects the fields
 * of one record and write_record puts the head before them.
 */
#include "files/record_io.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "files/file_layer.h"
#include "frame/error.h"

namespace clc {
namespace {

// The one buffer record data is read into; no record is longer.
std::array<uint8_t, kMaxRecordData> g_record_data;

uint16_t word_at(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct RecordHead {
    uint16_t type;
    uint16_t length;
};

RecordHead read_head(RecordInput& input) {
    uint8_t head[kRecordHeadBytes];
    input.read(head);
    return {word_at(head), word_at(head + 2)};
}

// The entries of a table by type, the first of a type where there are
// several. Every type the readers know today is indexed; a larger one
// would be searched for.
constexpr uint16_t kIndexedTypes = 256;

class TypeIndex {
public:
    explicit TypeIndex(std::span<const RecordType> table) : table_(table) {
        // The index keeps pointers into the caller's table, so that table must stay in place while
        // the index is used.
        for (const RecordType& e : table)
            if (e.type < kIndexedTypes && !entry_[e.type]) entry_[e.type] = &e;
    }
    const RecordType* find(uint16_t type) const {
        if (type < kIndexedTypes) return entry_[type];
        for (const RecordType& e : table_)
            if (e.type == type) return &e;
        return nullptr;
    }

private:
    std::span<const RecordType> table_;
    std::array<const RecordType*, kIndexedTypes> entry_{};
};

}  // namespace

void RecordInput::read(std::span<uint8_t> into) {
    if (!from_memory_) {
        read_bytes(into);
        return;
    }
    // position_ never passes bytes_.size(), so the subtraction cannot wrap. The test comes before
    // the copy, and a failed read leaves position_ where it was.
    if (into.size() > bytes_.size() - position_) report_error(Err::PartOfFileMissing);
    std::memcpy(into.data(), bytes_.data() + position_, into.size());
    position_ += into.size();
}

void RecordInput::skip(size_t count) {
    constexpr size_t kPiece = 32;
    uint8_t discard[kPiece];
    while (count > 0) {
        // 70 bytes go as 32, 32 and 6. Going through read makes a skip past the end fail just as a
        // read does.
        const size_t n = std::min(count, kPiece);
        read({discard, n});
        count -= n;
    }
}

void report_short_record() { report_error(Err::IllegalFileFormat); }

CellRange FieldReader::range() {
    CellRange r;
    r.first_col = u16();
    r.first_row = u16();
    r.last_col = u16();
    r.last_row = u16();
    return r;
}

void FieldReader::text(std::span<char> field) {
    std::span<const uint8_t> b = take(field.size());
    std::memcpy(field.data(), b.data(), b.size());
    // The last byte is given up for the NUL, so a 16-byte field yields at most 15 characters.
    if (!field.empty()) field.back() = '\0';
}

void FieldReader::bytes(std::span<uint8_t> into) {
    std::span<const uint8_t> b = take(into.size());
    std::memcpy(into.data(), b.data(), b.size());
}

void FieldWriter::u16(uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    put(b, 2);
}

void FieldWriter::u64(uint64_t v) {
    uint8_t b[8];
    for (uint8_t& x : b) {
        x = static_cast<uint8_t>(v);
        v >>= 8;
    }
    put(b, 8);
}

void FieldWriter::range(const CellRange& r) {
    u16(r.first_col);
    u16(r.first_row);
    u16(r.last_col);
    u16(r.last_row);
}

void FieldWriter::text(std::span<const char> field) {
    put(reinterpret_cast<const uint8_t*>(field.data()), field.size());
}

void FieldWriter::put(const uint8_t* p, size_t n) {
    assert(n <= buffer_.size() - length_);
    std::memcpy(buffer_.data() + length_, p, n);
    length_ += n;
}

void read_records(RecordInput& input, std::span<const RecordType> table) {
    const TypeIndex index(table);
    RecordHead head = read_head(input);
    if (head.type != kHeaderRecord) report_error(Err::IllegalFileFormat);
    for (;; head = read_head(input)) {
        const RecordType* entry = index.find(head.type);
        if (!entry) {
            input.skip(head.length);
            continue;
        }
        const size_t got = std::min<size_t>({head.length, entry->accepted, g_record_data.size()});
        // With `current`, a 2-byte setting and a record of length 0 give got = 0 and field = 2:
        // the handler sees the present bytes alone.
        size_t field = got;
        if (entry->current) {
            FieldWriter present;
            entry->current(present);
            // The present bytes must be in the buffer before the read below, which overwrites only
            // the first `got` of them.
            std::ranges::copy(present.data(), g_record_data.begin());
            field = std::max(got, present.data().size());
        }
        input.read({g_record_data.data(), got});
        // Leaves the input at the next head even when the record was cut.
        input.skip(head.length - got);
        FieldReader data({g_record_data.data(), field});
        if (entry->take(data) == Next::Stop) return;
    }
}

void write_record(uint16_t type, std::span<const uint8_t> data) {
    // The head holds the length in 16 bits, so data may be at most 65535 bytes.
    const uint8_t head[kRecordHeadBytes] = {static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8),
                                           static_cast<uint8_t>(data.size()),
                                           static_cast<uint8_t>(data.size() >> 8)};
    write_bytes(head);
    write_bytes(data);
}

void write_record(uint16_t type, const FieldWriter& fields) { write_record(type, fields.data()); }

void write_end_record() { write_record(kEndRecord, std::span<const uint8_t>{}); }

}  // namespace clc
