// A worksheet memory run full in every way a user can fill it: the message,
// a worksheet left whole (no cell lost or half-written, the formula list and
// the free memory figure right), and a program that goes on working.
#include <algorithm>

#include "scenario_fixture.h"
#include "support/worksheet_integrity.h"

namespace clc::testing {
namespace {

std::string repeat(const std::string& keys, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += keys;
    return all;
}

class MemoryFullTest : public ScenarioTest {
protected:
    void TearDown() override { set_worksheet_memory_size(kMaxWorksheetMemory); }

    // The keys in a worksheet memory of `bytes`; the last screen.
    std::string in_memory(uint32_t bytes, const std::string& keys) {
        set_worksheet_memory_size(bytes);
        return type(keys);
    }
    std::string message(const std::string& out) const { return screen_row(out, rows_ - 1); }
};

// The keys once for each number from 0 up: "/rncN0~A1~/rncN1~A1~" ...
std::string numbered(const std::string& before, const std::string& after, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += before + std::to_string(i) + after;
    return keys;
}

TEST_F(MemoryFullTest, EveryWayOfFillingTheMemoryLeavesAWholeWorksheet) {
    const std::string label = "'" + std::string(200, 'x') + "~{DOWN}";
    const std::string record = "Apple~{RIGHT}'" + std::string(100, 'y') + "~{DOWN}{LEFT}";
    const std::string paragraph = repeat("'" + repeat("word ", 40) + "~{DOWN}", 10);
    // Files larger than the smaller memories, written in the largest: labels
    // between formulas, and numbers.
    const std::string z = "'" + std::string(200, 'z') + "~";
    type(z + "{RIGHT}+A1+C1~{RIGHT}" + z + "{HOME}/cA1..C1~A2..A100~/fsBIG~");
    type("/dfA1..C300~0.5~1~~/fsNUMS~");
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += std::string(200, 'p') + "\r\n";
    dir_.write("LINES.PRN", lines + "\x1a");

    const struct { const char* name; uint32_t memory; std::string keys; } cases[] = {
        {"long labels", 0x2000, repeat(label, 60)},
        {"formulas", 0x2000, "{GOTO}B1~" + repeat("+A1+1~{DOWN}", 600)},
        {"a deep table", 0x2000, "{GOTO}A2048~1~"},
        {"a wide table", 0x2000, "{GOTO}IV1~1~{GOTO}IV10~1~"},
        {"a wide and deep table", 0x2000, "{GOTO}Z100~1~"},
        {"/Copy of a label", 0x2000, label + "/cA1~A2..A200~"},
        {"/Copy of a formula", 0x2000, "+B1~/cA1~A2..A900~"},
        {"/Move", 0x2000, "1~/mA1~Z300~"},
        {"/Worksheet Insert Row", 0x4000, "{GOTO}Z100~1~/wirA1..A100~"},
        {"/Worksheet Insert Column", 0x4000, "{GOTO}Z100~1~/wicA1..Z1~"},
        {"/File Retrieve", 0x4000, "/frBIG~"},
        {"/File Combine", 0x4000, "{GOTO}E1~/fcceBIG~"},
        {"/Data Fill", 0x3000, "/dfA1..A2000~0.5~1~~"},
        {"/Data Table 1", 0x3000, "/dfA2..A600~0.5~1~~{GOTO}B1~+C1*1.5~/dt1A1..B600~C1~"},
        {"/Data Query Extract", 0x3400,
         "Name~{RIGHT}Note~{DOWN}{LEFT}" + repeat(record, 60) + "{GOTO}D1~Name~{GOTO}F1~Note~/dqiA1..B61~cD1..D2~oF1..F1~e"},
        {"/Data Table 2, a formula as input cell", 0x3000,
         "/dfA2..A600~0.5~1~~{GOTO}B1~1~{GOTO}A1~+C1*D1~{GOTO}C1~+E1~/dt2A1..B600~C1~D1~"},
        {"/Data Query Unique", 0x3400,
         "Name~{RIGHT}Note~{DOWN}{LEFT}" + numbered("A", "~{RIGHT}'" + std::string(100, 'y') + "~{DOWN}{LEFT}", 60) +
             "{GOTO}D1~Name~{GOTO}F1~Name~{RIGHT}Note~/dqiA1..B61~cD1..D2~oF1..G1~u"},
        {"/Data Distribution", 0x2000, "{GOTO}A1500~1~{HOME}1~{DOWN}2~{DOWN}3~/ddA1..A1500~A1..A3~"},
        {"/File Combine Add", 0x2000, "/fcaeNUMS~"},
        {"/File Import", 0x2000, "/fitLINES~"},
        {"/Range Justify", 0x1000, paragraph + "/rjA1..A400~"},
        {"/Range Name Create", 0x1000, numbered("/rncN", "~A1~", 128)},
        {"/Graph Name Create", 0x1000, numbered("/gncG", "~", 9)},
    };
    for (const auto& c : cases) {
        const std::string out = in_memory(c.memory, c.keys);
        EXPECT_EQ(message(out), "Memory full") << c.name;
        EXPECT_EQ(test::worksheet_integrity(), "") << c.name;

        // The program goes on: erase, then enter again.
        const std::string after = in_memory(c.memory, c.keys + "{ESC}/weyabc~");
        EXPECT_EQ(test::worksheet_integrity(), "") << c.name;
        EXPECT_EQ(cell(after, "A1"), "A1 label FF 'abc") << c.name;
        EXPECT_EQ(free_gap_size(), c.memory - 4 - 6) << c.name;   // A1's slot and its block
    }
}

// The cell that found no block keeps what it held; those written before it
// keep their changes.
TEST_F(MemoryFullTest, TheCellThatFoundNoBlockKeepsWhatItHeld) {
    const std::string label = "'" + std::string(200, 'x');
    const std::string integers = repeat("7~{DOWN}", 40) + "{GOTO}B1~" + label + "~";
    struct Case {
        const char* name;
        std::string keys;   // then `each` until the memory is full
        std::string each;
        std::string written, untouched;   // the listing of a cell written and of one not reached
    };
    const Case cases[] = {
        {"entries into formatted cells", "/rff2~A1..A40~", label + "~{DOWN}", "label 82 " + label, "blank 82"},
        {"/Copy onto integers", integers + "/cB1~A1..A40~", "", "label FF " + label, "integer FF 7"},
    };
    for (const Case& c : cases) {
        std::string keys = c.keys, out;
        for (int i = 0; i < 40; ++i) {
            out = in_memory(0x1000, keys += c.each);
            if (!message(out).empty()) break;
        }
        ASSERT_EQ(message(out), "Memory full") << c.name;
        auto listed = [&](int row, const std::string& as) {
            const std::string a = "A" + std::to_string(row);
            return cell(out, a) == a + " " + as;
        };
        int failed = 1;
        while (failed <= 40 && listed(failed, c.written)) ++failed;
        EXPECT_GT(failed, 1) << c.name;
        EXPECT_LT(failed, 40) << c.name;
        for (int row = failed; row <= 40; ++row) EXPECT_TRUE(listed(row, c.untouched)) << c.name << " A" << row;
        EXPECT_EQ(test::worksheet_integrity(), "") << c.name;
    }
}

// A table that cannot grow changes nothing: not the cells, not the memory.
TEST_F(MemoryFullTest, ARefusedGrowthChangesNothing) {
    const std::string setup = "'first~{RIGHT}+A1~{GOTO}C10~3.5~{HOME}";
    const std::string before = in_memory(0x2000, setup);
    const uint32_t gap = free_gap_size();
    const std::string failing[] = {"{GOTO}Z100~1~", "{GOTO}A2048~'x~", "/mA1..C10~X90~", "/cA1..C10~Z100~",
                                   "/wirA1..A800~", "/wicA1..IP1~", "/rff2~Z100~"};
    for (const std::string& keys : failing) {
        const std::string out = in_memory(0x2000, setup + keys);
        EXPECT_EQ(message(out), "Memory full") << keys;
        EXPECT_EQ(listing(out), listing(before)) << keys;
        EXPECT_EQ(free_gap_size(), gap) << keys;
        EXPECT_EQ(table_rows(), 10) << keys;
        EXPECT_EQ(table_columns(), 3) << keys;
    }
}

// Past column IV or row 2048: a copy keeps what it copied before, every
// other command stops before it changes anything.
TEST_F(MemoryFullTest, TheSheetsEdgeIsWorksheetFullAndKeepsTheWorksheetWhole) {
    type("'a~{RIGHT}'b~/fsAB~");
    const std::string setup = "'a~{RIGHT}'b~{HOME}";
    const struct { const char* name; std::string setup, keys; std::vector<std::string> added; } cases[] = {
        {"/Copy", setup, "/cA1..B1~IV2~", {"IV2 label FF 'a"}},
        {"/Move", setup, "/mA1..B1~IV2~", {}},
        {"/Worksheet Insert Column", setup + "{GOTO}IV1~'d~{HOME}", "/wicA1~", {}},
        {"/Worksheet Insert Row", setup + "{GOTO}A2048~'c~{HOME}", "/wirA1~", {}},
        {"/File Combine", setup, "{GOTO}IV5~/fcceAB~", {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> before = listing(type(c.setup));
        const std::string out = type(c.setup + c.keys);
        EXPECT_EQ(message(out), "Worksheet full") << c.name;
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        std::vector<std::string> got = listing(out);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.name;
        EXPECT_EQ(test::worksheet_integrity(), "") << c.name;
    }
}

// The status screen's free memory is the free gap: what erasing gives back
// returns to it, down to the table itself.
TEST_F(MemoryFullTest, TheStatusScreenShowsWhatErasingGivesBack) {
    auto shown = [this](const std::string& keys) {
        return std::stol(screen_row(in_memory(0x2000, keys + "{ESC}{ESC}/ws"), 2).substr(50, 10));
    };
    const std::string full = "{GOTO}B1~" + repeat("'" + std::string(100, 'x') + "~{DOWN}", 80);
    const long filled = shown(full);
    EXPECT_EQ(filled, long{free_gap_size()});
    EXPECT_LT(filled, 110);
    // Erased in an order other than they were made: all of it comes back.
    const long erased = shown(full + "{ESC}/reB40..B80~/reB1..B39~");
    EXPECT_EQ(erased, 0x2000 - 4 * 2 * long{table_rows()});
    EXPECT_EQ(test::worksheet_integrity(), "");
}

// In a full memory a cell can still be replaced by one no larger, its own
// block being released first; one only a little smaller than that block is
// refused by the first fit, and the cell keeps what it held.
TEST_F(MemoryFullTest, AFullMemoryTakesAReplacementNoLargerOrKeepsTheCell) {
    const std::string label = "'" + std::string(200, 'x');
    const std::string full = repeat(label + "~{DOWN}", 60) + "{ESC}{HOME}";
    const struct { const char* name; std::string keys, message, a1; } cases[] = {
        {"the same label", label + "~", "", "A1 label FF " + label},
        {"a shorter label", "'short~", "", "A1 label FF 'short"},
        {"a formula", "+A2~", "", "A1 formula FF 0000000000000000 010080018003"},
        {"an edit two characters shorter", "{EDIT}{BS}{BS}~", "Memory full", "A1 label FF " + label},
        {"a longer label", label + "yy~", "Memory full", "A1 label FF " + label},
    };
    for (const auto& c : cases) {
        const std::string out = in_memory(0x1000, full + c.keys);
        EXPECT_EQ(message(out), c.message) << c.name;
        EXPECT_EQ(cell(out, "A1"), c.a1) << c.name;
        EXPECT_EQ(test::worksheet_integrity(), "") << c.name;
    }
}

}  // namespace
}  // namespace clc::testing
