// A fresh worksheet for every test, and a way to see which error a call raised.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sheet/worksheet_memory.h"
#include "support/fresh_worksheet.h"

namespace clc {

using test::raised;

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_sheet(kMaxWorksheetMemory); }
    void TearDown() override { fresh_sheet(kMaxWorksheetMemory); }

    static void fresh_sheet(uint32_t memory_bytes) { test::fresh_cells(memory_bytes); }
};

using FreeBlock = std::pair<uint32_t, uint16_t>;  // position, size

// The free list as it lies in memory, walking the headers' links.
inline std::vector<FreeBlock> free_blocks() {
    std::vector<FreeBlock> blocks;
    for (Location b = free_list_head(); !b.is_none();) {
        const uint32_t p = b.position();
        blocks.emplace_back(p, read_word(p + 4));
        b = {read_word(p + 2), static_cast<uint8_t>(read_word(p))};
    }
    return blocks;
}

}  // namespace clc
