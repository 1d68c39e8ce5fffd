/*
 * Keeps the sorted lists of range names and named graphs, whose entries are blocks of the
 * worksheet memory. find_name gives either the match or the entry to insert before, and add_name
 * links a new block in at that place. Location none stands for the sentinel in the link helpers,
 * so inserting and deleting need no special case at either end.
 */
#include "sheet/name_list.h"

#include <cstring>

#include "frame/error.h"
#include "platform/code_page_437.h"

namespace clc {

// The entry size is used both to allocate and to release a block, so an entry must be deleted
// through its own list.
NameList g_range_names{{}, {}, name_entry::kRangeNameBytes};
NameList g_named_graphs{{}, {}, name_entry::kNamedGraphBytes};

namespace {

// The offset word is cut to its low four bits: 0x0013 reads as 3.
Location read_link(Location entry, uint32_t field) {
    const uint32_t at = entry.position() + field;
    return {read_word(at + 2), static_cast<uint8_t>(read_word(at) & 0x0F)};
}

void write_link(Location entry, uint32_t field, Location link) {
    const uint32_t at = entry.position() + field;
    write_word(at, link.offset);
    write_word(at + 2, link.paragraph);
}

// The sentinel's links are the list's first and last entry.
void set_next(NameList& list, Location entry, Location next) {
    if (entry.is_none())
        list.first = next;
    else
        write_link(entry, name_entry::kNext, next);
}
void set_prev(NameList& list, Location entry, Location prev) {
    if (entry.is_none())
        list.last = prev;
    else
        write_link(entry, name_entry::kPrev, prev);
}
Location prev_entry(const NameList& list, Location entry) {
    return entry.is_none() ? list.last : read_link(entry, name_entry::kPrev);
}

enum class Compare : uint8_t { Found, Greater, Smaller };

// Both sides are compared as unsigned bytes, the order the list is sorted in. With the name TAX,
// the formula text "tax+1" is Found with end at "+1", "taxes" is Greater because E is above NUL,
// and "ta" is Smaller. The end is set only for Found.
Compare compare_name(const char* text, const char* name, TextContext context, const char*& end) {
    for (int i = 0; i < kMaxNameLength; ++i) {
        const auto t = static_cast<unsigned char>(upper_case(text[i]));
        const auto n = static_cast<unsigned char>(name[i]);
        if (t == n) {
            if (t == '\0') {
                end = text + i;
                return Compare::Found;
            }
            continue;
        }
        if (n == '\0' && context == TextContext::Formula && kFormulaNameEnds.find(char(t)) != std::string_view::npos) {
            end = text + i;
            return Compare::Found;
        }
        return t > n ? Compare::Greater : Compare::Smaller;
    }
    end = text + kMaxNameLength;
    return Compare::Found;
}

}  // namespace

const char* entry_name(Location entry) {
    return reinterpret_cast<const char*>(memory_at(entry.position() + name_entry::kName));
}
Location next_entry(Location entry) { return read_link(entry, name_entry::kNext); }
uint8_t* entry_data(Location entry) { return memory_at(entry.position() + name_entry::kData); }

CellRange name_range(Location entry) {
    CellRange range;
    std::memcpy(&range, entry_data(entry), sizeof range);
    return range;
}
void set_name_range(Location entry, const CellRange& range) { std::memcpy(entry_data(entry), &range, sizeof range); }
static_assert(sizeof(CellRange) == name_entry::kRangeNameBytes - name_entry::kData);

// The first entry above the text ends the search, since no later one can match. With A and C in
// the list, B passes A and stops at C, the entry to insert before.
NameLookup find_name(const NameList& list, const char* text, TextContext context) {
    for (Location e : entries(list)) {
        NameLookup result{e};
        switch (compare_name(text, entry_name(e), context, result.end)) {
            case Compare::Found: result.found = true; return result;
            case Compare::Smaller: result.end = nullptr; return result;
            case Compare::Greater: break;
        }
    }
    return {};
}

Location add_name(NameList& list, const char* text) {
    // Both errors are raised before any link is written, so a failure leaves the list as it was.
    const NameLookup at = find_name(list, text, TextContext::Prompt);
    if (at.found) report_error(Err::RangeNameExists);
    const Location entry = allocate_block(list.entry_bytes);
    if (entry.is_none()) report_error(Err::MemoryFull);

    // When the new name sorts last, at.entry is none and this gives the list's last entry.
    const Location prev = prev_entry(list, at.entry);
    write_link(entry, name_entry::kNext, at.entry);
    write_link(entry, name_entry::kPrev, prev);
    set_next(list, prev, entry);
    set_prev(list, at.entry, entry);

    const NameField name = name_field(text);
    std::memcpy(memory_at(entry.position() + name_entry::kName), name.data(), name.size());
    return entry;
}

// The links are read before the block is released. A walk over entries must not stand on this
// entry, because its step reads the next link from it.
void delete_name_entry(NameList& list, Location entry) {
    const Location next = next_entry(entry);
    const Location prev = prev_entry(list, entry);
    set_next(list, prev, next);
    set_prev(list, next, prev);
    release_block(entry, list.entry_bytes);
}

// The order is by name, not by range, so the search cannot stop early.
Location find_name_by_range(const CellRange& range) {
    for (Location e : entries(g_range_names))
        if (name_range(e) == range) return e;
    return kNoLocation;
}

// Each deletion moves list.first on to the next entry, until it is none.
void reset_names(NameList& list) {
    while (!list.is_empty()) delete_name_entry(list, list.first);
}

// Only the ends are cleared; entry_bytes stays, so the lists can be filled again.
void forget_name_lists() {
    g_range_names.first = g_range_names.last = kNoLocation;
    g_named_graphs.first = g_named_graphs.last = kNoLocation;
}

void adjust_name_ranges(const ReferenceRule& rule) {
    for (Location e : entries(g_range_names)) adjust_stored_range(WordPair(entry_data(e)), rule);
}

}  // namespace clc
