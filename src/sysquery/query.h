// The scan over the query letters: one answer per run, as an exit code.
#pragma once
#include "sysquery/machine.h"

#include <string_view>

namespace sysquery {

inline constexpr std::string_view kOldDosMessage = "DOS 2.0 or later required";

// Exit code when the scan reaches the end of the letters (or there is no
// argument at all): every test passed.
inline constexpr int kAllTestsPassed = 1;
// Exit code of a failing test, and of a refusal under DOS 1, which has no
// return code to give.
inline constexpr int kTestFailed = 0;

// Runs the query letters of `argument` (nullptr when the command line has
// none) against the machine; returns the exit code, 0 to 255.
int run_sysquery(Machine& machine, const char* argument);

}  // namespace sysquery
