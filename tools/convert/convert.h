// clc-convert's work: worksheet file to CSV or CSV to worksheet file, the
// direction chosen by the extensions. An output file is replaced only once
// it is complete; on any failure it is left as it was.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace clc::convert {

// The arguments after the program's name; messages go to `errors`.
// Returns the exit status: 0 done, 1 a fault in the input or a file that
// cannot be read or written, 2 a usage error.
int run_convert(const std::vector<std::string>& arguments, std::ostream& errors);

}  // namespace clc::convert
