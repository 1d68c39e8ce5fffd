// Every failure of a host request ends in one of the program's messages:
// a failure of the device (or a break) the same for every request, any
// other failure the message of the request that failed.
#pragma once
#include <cstdint>

#include "platform/host_status.h"

namespace clc {

enum class FileOp : uint8_t { Open, Create, Delete, Close, Read, Write, ChangeDirectory, FreeSpace, HelpRead };

bool is_device_failure(HostStatus status);

// Reports a device failure or a break; returns for every other status.
// A drive that is not ready during quiet start-up abandons the step
// without a message.
void report_device_failure(HostStatus status);

// A failed request: the device's message, else the request's own.
[[noreturn]] void report_file_failure(FileOp op, HostStatus status);

}  // namespace clc
