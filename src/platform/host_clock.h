// Today's date by the host's local time.
#pragma once

namespace clc {

struct HostDate {
    int year;    // full year
    int month;   // 1 .. 12
    int day;     // 1 .. 31
};

HostDate host_today();

}  // namespace clc
