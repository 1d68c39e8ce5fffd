#include "formula/range_name_hooks.h"

namespace clc {

RangeNameHooks g_range_name_hooks;

}  // namespace clc
