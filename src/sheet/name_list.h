// The range names and the named graphs: two sorted, circular, doubly linked
// lists of entries taken from the worksheet memory. An entry, words
// little-endian:
//
//    0   4 bytes   next entry: offset word, paragraph word
//    4   4 bytes   previous entry: offset word, paragraph word
//    8  16 bytes   name: up to 15 characters, upper case, NUL padded;
//                  byte 15 is always NUL
//   24             range names: the range, 8 bytes, absolute (a column word
//                  0xFFFF in either corner leaves it undefined)
//                  named graphs: the graph settings record, 437 bytes
//
// Each list's head sentinel lives outside the worksheet memory and has only
// the two links; it stands at location none (paragraph 0, where no entry can
// lie), so the last entry's next link and the first entry's previous link
// are none, and an empty list's links are none too. Entries are in ascending
// order of their names as unsigned bytes, a name before its continuations.
#pragma once
#include <cstdint>
#include <string_view>

#include "sheet/cell_ref.h"
#include "sheet/reference_walker.h"
#include "sheet/worksheet_memory.h"
#include "sheet/worksheet_settings.h"

namespace clc {

namespace name_entry {
inline constexpr uint32_t kNext = 0;
inline constexpr uint32_t kPrev = 4;
inline constexpr uint32_t kName = 8;
inline constexpr uint32_t kData = 24;
inline constexpr uint16_t kRangeNameBytes = kData + 8;
inline constexpr uint16_t kNamedGraphBytes = kData + kGraphRecordBytes;
static_assert(kName + kNameFieldBytes == kData);
static_assert(kRangeNameBytes == 32 && kNamedGraphBytes == 461);
}  // namespace name_entry

// The sentinel: the first and the last entry.
struct NameList {
    Location first;
    Location last;
    uint16_t entry_bytes;
    bool is_empty() const { return first.is_none(); }
};

extern NameList g_range_names;
extern NameList g_named_graphs;

// Where a name may end: at a range prompt only the end of the text; in a
// formula also before one of kFormulaNameEnds.
enum class TextContext : uint8_t { Formula, Prompt };
inline constexpr std::string_view kFormulaNameEnds = ",)+-*/^#<>=";

struct NameLookup {
    Location entry;          // the name found, or the entry to insert before (none: at the end)
    bool found = false;
    const char* end = nullptr;  // when found: the text after the name
};

// Compares at most 15 characters, the text upper-cased.
NameLookup find_name(const NameList& list, const char* text, TextContext context);

// A new entry named by up to 15 characters of text (upper-cased) in its
// place; the caller fills the data part. "Range name already exists" if the
// name is there, "Memory full" if no block is left.
Location add_name(NameList& list, const char* text);

// Unlinks the entry and gives its block back.
void delete_name_entry(NameList& list, Location entry);

// The first range name whose range equals range exactly; none if there is none.
Location find_name_by_range(const CellRange& range);

// Releases every entry.
void reset_names(NameList& list);
// Forgets every entry of both lists without releasing them, for when the
// worksheet memory itself has been reset.
void forget_name_lists();

// The rule on both corners of every range name's range.
void adjust_name_ranges(const ReferenceRule& rule);

// The entry's fields.
const char* entry_name(Location entry);   // NUL-terminated, within the entry
Location next_entry(Location entry);      // none after the last
uint8_t* entry_data(Location entry);
CellRange name_range(Location entry);
void set_name_range(Location entry, const CellRange& range);

// The entries in list order: for (Location e : entries(g_range_names)).
class NameEntries {
public:
    explicit NameEntries(const NameList& list) : first_(list.first) {}
    class iterator {
    public:
        explicit iterator(Location at) : at_(at) {}
        Location operator*() const { return at_; }
        iterator& operator++() {
            at_ = next_entry(at_);
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        Location at_;
    };
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(kNoLocation); }

private:
    Location first_;
};
inline NameEntries entries(const NameList& list) { return NameEntries(list); }

}  // namespace clc
