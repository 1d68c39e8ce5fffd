// An erased worksheet for every test, and the error a call reported. Tests
// that run on a screen get the program's own reset, which also clears the
// worksheet area; tests below the screen reset only the cells, the
// recalculation and the number stack.
#pragma once
#include <cstdint>
#include <optional>

#include "formula/recalculation.h"
#include "frame/error.h"
#include "commands/worksheet_reset.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"

namespace clc::test {

// What the program has just after an erase, on the text display bound now,
// in worksheet memory of the given size; no error left to read.
inline void fresh_worksheet(uint32_t memory_bytes = kMaxWorksheetMemory) {
    set_worksheet_memory_size(memory_bytes);
    reset_number_stack();
    reset_worksheet();
    take_last_error();
}

// The part of fresh_worksheet that needs no screen.
inline void fresh_cells(uint32_t memory_bytes = kMaxWorksheetMemory) {
    set_worksheet_memory_size(memory_bytes);
    reset_worksheet_memory();
    reset_recalculation();
    reset_number_stack();
    set_global_protection(false);
    take_last_error();
}

// The error a call reported, or none if it returned.
template <class F>
std::optional<Err> raised(F&& call) {
    try {
        call();
    } catch (const ResumeMainLoop&) {
        return take_last_error().number;
    }
    return std::nullopt;
}

}  // namespace clc::test
