// Recalculation: every formula in the order of the formula list, which the
// order setting decides. Natural order puts each formula after those it
// refers to and finds circular references; columnwise and rowwise order
// follow the sheet. The list is sorted again only when reorder_needed says
// the set of formulas or the setting has changed.
#pragma once
#include <cstdint>

#include "sheet/formula_list.h"   // request_recalculation

namespace clc {

enum class RecalcOrder : uint8_t { Natural = 0, Columnwise = 1, Rowwise = 0xFF };

inline constexpr uint8_t kMinIterations = 1;
inline constexpr uint8_t kMaxIterations = 50;

// The worksheet's settings, saved in its file, and the result of the last sort.
struct RecalcState {
    RecalcOrder order = RecalcOrder::Natural;
    uint8_t iterations = kMinIterations;   // passes when not natural or circular
    bool circ_found = false;               // shown by the CIRC indicator
};

extern RecalcState g_recalc;

// Filled in by the screen.
struct RecalcHooks {
    void (*show_wait)() = nullptr;
};

extern RecalcHooks g_recalc_hooks;

// The defaults of an erased worksheet, including the recalculation flags and
// the Automatic mode.
void reset_recalculation();

// Changing the order asks for a sorted recalculation.
void set_recalc_order(RecalcOrder order);
// kMinIterations .. kMaxIterations; the prompt refuses other counts.
void set_iteration_count(uint8_t count);

// Puts the formula list in the order setting's order; clears reorder_needed.
void sort_formula_list();

// Evaluates every formula once, or iteration-count times when the order is
// not natural or a circular reference exists, if recalc_needed is set. An
// evaluation error ends it there, with recalc_needed clear so that it is not
// retried in a loop; the values already computed stay.
void recalculate();

// Recalculates now, whether or not anything asked for it: the CALC key and
// each substitution of a data table.
inline void recalculate_all() {
    request_recalculation(false);
    recalculate();
}

}  // namespace clc
