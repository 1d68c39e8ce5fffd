// A fresh worksheet for every test, and a way to see which error a call raised.
#pragma once
#include <gtest/gtest.h>

#include "support/fresh_worksheet.h"

namespace clc {

using test::raised;

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_sheet(kMaxWorksheetMemory); }
    void TearDown() override { fresh_sheet(kMaxWorksheetMemory); }

    static void fresh_sheet(uint32_t memory_bytes) { test::fresh_cells(memory_bytes); }
};

}  // namespace clc
