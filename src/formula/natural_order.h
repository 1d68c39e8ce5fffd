// The natural-order sort of the formula list, for sort_formula_list.
#pragma once

namespace clc {

// Every formula after the formulas it refers to, except across a broken
// cycle; sets circ_found when it breaks one.
void sort_natural_order();

}  // namespace clc
