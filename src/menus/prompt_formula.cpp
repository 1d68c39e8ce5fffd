#include "menus/prompt_formula.h"

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "number/number_stack.h"

namespace clc {
namespace {

constexpr CellRef kPromptOrigin{0, 0};   // A1

}  // namespace

std::optional<double> prompt_formula_value(const char* text) {
    CompileResult compiled = compile_formula(text, kPromptOrigin);
    if (!compiled.ok) return std::nullopt;
    const int depth = stack_depth();
    run_code(g_compile_buffer.data(), compiled.length, kPromptOrigin);
    double value = pop_double();
    g_number_stack.top = depth - 1;   // the stack as it was, whatever the code left
    return value;
}

}  // namespace clc
