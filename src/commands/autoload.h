// The end of start-up, once the configuration has been read and the
// worksheet reset with its defaults.
#pragma once

namespace clc {

// Makes the configured start-up directory current ("Illegal disk name",
// "Directory does not exist"), then retrieves the autoload worksheet
// AUTOCLC.WKS from there when it exists, leaving its \0 macro running. A
// drive that is not ready abandons either step without a message.
void autoload_at_startup();

}  // namespace clc
