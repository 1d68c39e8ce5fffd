// The worksheet file last retrieved or saved, as the user typed it, and the
// retrieve that Start-up and the Retrieve command share.
#pragma once
#include <string>
#include <string_view>

namespace clc {

// Empty when the worksheet came from no file; Save offers it.
const std::string& current_file_name();
void set_current_file_name(std::string_view name);

// Part of every worksheet reset.
void forget_current_file_name();

// Opens the worksheet file ("File does not exist" leaves the worksheet as it
// was), erases the worksheet, reads the file into it and makes it the
// current file; then its \0 macro runs.
void retrieve_worksheet(std::string_view name);

}  // namespace clc
