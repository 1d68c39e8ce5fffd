// The interrupt signal during a host request stands for the user asking to
// break off that request; outside requests it keeps whatever meaning the
// program gave it before.
#pragma once

namespace clc {

// Watches for the interrupt signal while it lives; the outermost watch
// restores the previous handling when it ends.
class BreakWatch {
public:
    BreakWatch();
    ~BreakWatch();
    BreakWatch(const BreakWatch&) = delete;
    BreakWatch& operator=(const BreakWatch&) = delete;
    bool fired() const;

private:
    int start_count_;
};

// A write beyond a file-size limit must fail as "no space" rather than end
// the process and lose the user's work.
void ignore_file_size_signal();

}  // namespace clc
