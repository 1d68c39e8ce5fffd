// A fresh worksheet for every test, and a way to see which error a call raised.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "frame/error.h"
#include "sheet/cell_store.h"

namespace clc {

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_sheet(kMaxWorksheetMemory); }
    void TearDown() override { fresh_sheet(kMaxWorksheetMemory); }

    static void fresh_sheet(uint32_t memory_bytes) {
        set_worksheet_memory_size(memory_bytes);
        reset_worksheet_memory();
        set_global_protection(false);
        take_last_error();
    }
};

// The error a call raised, or none if it returned.
template <class F>
std::optional<Err> raised(F&& call) {
    try {
        call();
    } catch (const ResumeMainLoop&) {
        return take_last_error().number;
    }
    return std::nullopt;
}

}  // namespace clc
