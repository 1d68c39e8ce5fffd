// A worksheet memory run full in every way a user can fill it: the message,
// a worksheet left whole (no cell lost or half-written, the formula list and
// the free memory figure right), and a program that goes on working.
#include "scenario_fixture.h"
#include "frame/error.h"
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

// Keys that give every name of the list its own entry: "/rncN0~A1~" ...
std::string numbered(const std::string& before, const std::string& after, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += before + std::to_string(i) + after;
    return keys;
}

TEST_F(MemoryFullTest, EveryWayOfFillingTheMemoryLeavesAWholeWorksheet) {
    const std::string label = "'" + std::string(200, 'x') + "~{DOWN}";
    const std::string record = "Apple~{RIGHT}'" + std::string(100, 'y') + "~{DOWN}{LEFT}";
    const std::string paragraph = repeat("'" + repeat("word ", 40) + "~{DOWN}", 10);
    // A file larger than the smaller memories, written in the largest.
    type("'" + std::string(200, 'z') + "~/cA1~A1..C100~/fsBIG~");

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
        {"/Data Table", 0x3000, "/dfA2..A600~0.5~1~~{GOTO}B1~+C1*1.5~/dt1A1..B600~C1~"},
        {"/Data Query Extract", 0x3400,
         "Name~{RIGHT}Note~{DOWN}{LEFT}" + repeat(record, 60) + "{GOTO}D1~Name~{GOTO}F1~Note~/dqiA1..B61~cD1..D2~oF1..F1~e"},
        {"/Range Justify", 0x1000, paragraph + "/rjA1..A400~"},
        {"/Range Name Create", 0x1000, numbered("/rncN", "~A1~", 128)},
        {"/Graph Name Create", 0x1000, numbered("/gncG", "~", 9)},
    };
    for (const auto& c : cases) {
        take_last_error();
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

}  // namespace
}  // namespace clc::testing
