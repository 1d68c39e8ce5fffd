// The name lists: order, look-up in both contexts, entries in worksheet
// memory, and the walk over their ranges.
#include <cstring>
#include <string>
#include <vector>

#include "frame/error.h"
#include "sheet/name_list.h"
#include "sheet_fixture.h"
#include "support/names.h"

namespace clc {
namespace {

using NameListTest = SheetTest;

// Copies the names in list order, which is the sorted order.
std::vector<std::string> names_of(const NameList& list) {
    std::vector<std::string> names;
    for (Location e : entries(list)) names.emplace_back(entry_name(e));
    return names;
}

TEST_F(NameListTest, EntriesAreSortedUpperCasedAndLinkedBothWays) {
    // The names go in unsorted and in mixed case. A name sorts before a longer one that begins
    // with it, so SAL precedes SALES, and the byte E9 passes through upper-casing unchanged.
    for (const char* n : {"sales", "SAL", "b", "sales2", "A\xE9"}) test::define_range_name(n, {0, 0, 0, 0});
    EXPECT_EQ(names_of(g_range_names), (std::vector<std::string>{"A\xE9", "B", "SAL", "SALES", "SALES2"}));

    // The previous links run the same list backwards, ending at the sentinel.
    std::vector<std::string> backwards;
    // A stored link holds the offset in its first word and the paragraph in its second, while a
    // Location is built from the paragraph first; hence the swapped reads.
    for (Location e = g_range_names.last; !e.is_none(); e = {read_word(e.position() + name_entry::kPrev + 2),
                                                              uint8_t(read_word(e.position() + name_entry::kPrev))})
        backwards.emplace_back(entry_name(e));
    EXPECT_EQ(backwards, (std::vector<std::string>{"SALES2", "SALES", "SAL", "B", "A\xE9"}));
}

// Names are cut to 15 characters both when stored and when looked up, so the 20 letters typed here
// still match.
TEST_F(NameListTest, NamesKeepFifteenCharactersAndCompareOnThem) {
    const Location e = test::define_range_name("abcdefghijklmnopqrst", {1, 1, 1, 1});
    EXPECT_STREQ(entry_name(e), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(memory_at(e.position() + name_entry::kName)[15], 0);
    const char* typed = "AbCdEfGhIjKlMnOpQrSt";
    const NameLookup found = find_name(g_range_names, typed, TextContext::Prompt);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.entry, e);
    // The look-up stops after the 15 characters it compared, not at the end of the typed text.
    EXPECT_EQ(found.end, typed + 15);
}

// What may follow a name depends on the context: a formula lets an operator or a closing
// parenthesis end it, whereas at a prompt SALES*2 does not match SALES. A letter, a digit or a
// point does not end the name in a formula.
TEST_F(NameListTest, FindNameEndsNamesByContext) {
    test::define_range_name("SALES", {1, 1, 1, 4});
    const Location tax = test::define_range_name("TAX", {2, 2, 2, 2});
    struct Case {
        const char* text;
        TextContext context;
        bool found;
        int end;
    };
    for (const Case& c : {Case{"sales", TextContext::Prompt, true, 5}, Case{"SALES)", TextContext::Formula, true, 5},
                          Case{"SALES*2", TextContext::Formula, true, 5}, Case{"SALES*2", TextContext::Prompt, false, 0},
                          Case{"SALESX", TextContext::Formula, false, 0}, Case{"SALES1", TextContext::Formula, false, 0},
                          Case{"SALES.", TextContext::Formula, false, 0}, Case{"SAL", TextContext::Prompt, false, 0}}) {
        const NameLookup r = find_name(g_range_names, c.text, c.context);
        EXPECT_EQ(r.found, c.found) << c.text;
        // The end position is compared for matches alone; the zeros in the other cases are
        // fillers.
        if (c.found) {
            EXPECT_EQ(r.end, c.text + c.end) << c.text;
        }
    }
    // Not found: the entry to insert before, or none for the end.
    EXPECT_EQ(find_name(g_range_names, "SAM", TextContext::Prompt).entry, tax);
    EXPECT_TRUE(find_name(g_range_names, "ZZ", TextContext::Prompt).entry.is_none());
}

TEST_F(NameListTest, AddRefusesAnExistingNameAndAFullMemory) {
    test::define_range_name("a", {0, 0, 0, 0});
    // The name was defined as a small a but is stored in upper case, so A collides with it.
    EXPECT_EQ(test::raised([] { add_name(g_range_names, "A"); }), Err::RangeNameExists);

    // The fresh sheet drops the first name too, so the list starts empty for the second half.
    fresh_sheet(kMinWorksheetMemory);
    // Blocks of exactly an entry's size are taken until one is refused, so the next entry cannot
    // be had either.
    while (!allocate_block(name_entry::kRangeNameBytes).is_none()) {
    }
    EXPECT_EQ(test::raised([] { add_name(g_range_names, "B"); }), Err::MemoryFull);
    // The failed add must not leave a half-made entry on the list.
    EXPECT_TRUE(g_range_names.is_empty());
}

TEST_F(NameListTest, DeleteAndResetGiveTheBlocksBack) {
    // Measured before any entry exists; the gap must return to this size once all three are gone.
    const uint32_t gap = free_gap_size();
    test::define_named_graph("one", {});
    const Location two = test::define_named_graph("two", {});
    test::define_named_graph("three", {});
    // Takes out the middle one of the blocks allocated, so its space has to be joined up again
    // when the others go.
    delete_name_entry(g_named_graphs, two);
    EXPECT_EQ(names_of(g_named_graphs), (std::vector<std::string>{"ONE", "THREE"}));
    reset_names(g_named_graphs);
    EXPECT_TRUE(g_named_graphs.is_empty());
    EXPECT_EQ(free_gap_size(), gap);
}

// First means first in name order: B is found although z was defined earlier with the same range.
// All four coordinates must agree.
TEST_F(NameListTest, FindByRangeTakesTheFirstExactMatch) {
    test::define_range_name("z", {1, 1, 1, 4});
    const Location b = test::define_range_name("b", {1, 1, 1, 4});
    test::define_range_name("c", {1, 1, 1, 5});
    EXPECT_EQ(find_name_by_range({1, 1, 1, 4}), b);
    EXPECT_TRUE(find_name_by_range({1, 1, 1, 3}).is_none());
}

// A corner whose column is unset is passed over, but the other corner of the same range is still
// visited.
TEST_F(NameListTest, AdjustSkipsDestroyedCornersAndSeesBoth) {
    test::define_range_name("a", {1, 2, 3, 4});
    test::define_range_name("gone", {kUnsetColumn, 0, 5, 5});
    std::vector<PairKind> kinds;
    adjust_name_ranges([&](WordPair pair, CellRef origin, PairKind kind) {
        // Corners of named ranges are given with A1 as their origin, unlike references in a
        // formula, which belong to a cell.
        EXPECT_EQ(origin, (CellRef{0, 0}));
        kinds.push_back(kind);
        // The pair writes through to the entry in worksheet memory, which is why the ranges read
        // back below have moved by 10 rows.
        pair.set_row(uint16_t(pair.row() + 10));
    });
    // Range A gives both corners; GONE gives its last corner alone.
    EXPECT_EQ(kinds, (std::vector<PairKind>{PairKind::FirstCorner, PairKind::LastCorner, PairKind::LastCorner}));
    EXPECT_EQ(test::range_names()[0].range, (CellRange{1, 12, 3, 14}));
    EXPECT_EQ(test::range_names()[1].range, (CellRange{kUnsetColumn, 0, 5, 15}));
}

// The entries live in worksheet memory, so list heads that outlived a reset would point at storage
// no longer theirs.
TEST_F(NameListTest, ResettingTheWorksheetMemoryEmptiesBothLists) {
    test::define_range_name("a", {0, 0, 0, 0});
    test::define_named_graph("g", {});
    reset_worksheet_memory();
    EXPECT_TRUE(g_range_names.is_empty());
    EXPECT_TRUE(g_named_graphs.is_empty());
}

}  // namespace
}  // namespace clc
