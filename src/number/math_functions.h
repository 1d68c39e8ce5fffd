// The mathematical @functions and the power operator, built only on the
// truncating arithmetic of the internal real, so results agree to the bit.
//
// Each fn_* works on the number stack: its arguments are on top, the left
// argument deepest, and it replaces them by its result. A special argument is
// the result (for two arguments the left one's first); out-of-domain
// arguments give ERR. The value forms do the same on values.
#pragma once
#include <cstdint>
#include <optional>

#include "number/extreal.h"

namespace clc {

// --- Stack forms, called by the evaluator ----------------------------------
void fn_abs();
void fn_int();
void fn_mod();
void fn_round();
void fn_sqrt();
void fn_exp();
void fn_ln();
void fn_log();
void fn_pi();
void fn_sin();
void fn_cos();
void fn_tan();
void fn_atan();
void fn_atan2();
void fn_asin();
void fn_acos();
void fn_rand();
void fn_power();         // a ^ b
void int_power(int16_t n);  // replaces the top x by x^n

// --- Value forms ----------------------------------------------------------------
ExtReal math_int(ExtReal x);
ExtReal math_mod(ExtReal x, ExtReal y);
ExtReal math_round(ExtReal x, ExtReal places);
ExtReal math_sqrt(ExtReal x);
ExtReal math_exp(ExtReal x);
ExtReal math_ln(ExtReal x);
ExtReal math_log(ExtReal x);
ExtReal math_sin(ExtReal x);
ExtReal math_cos(ExtReal x);
ExtReal math_tan(ExtReal x);
ExtReal math_atan(ExtReal x);
ExtReal math_atan2(ExtReal x, ExtReal y);
ExtReal math_asin(ExtReal x);
ExtReal math_acos(ExtReal x);
ExtReal math_power(ExtReal x, ExtReal y);
ExtReal math_int_power(ExtReal x, int16_t n);
// The nearest integer, half-way cases away from zero; empty when out of range.
std::optional<int16_t> round_int(ExtReal x);

// --- @RAND ------------------------------------------------------------------------
// The seed lives for the whole run; it starts at 0 and no command resets it.
ExtReal math_rand();
void reset_rand_seed();  // program start and tests only

}  // namespace clc
