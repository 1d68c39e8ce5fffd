// The state of printing that is not saved with the worksheet: what Go
// prints, whether a destination is open, and where the paper stands. The
// line on page outlives a Print command (the paper stays where it is); the
// page number restarts with each one.
#pragma once
#include <cstdint>

namespace clc {

enum class ContentMode : uint8_t { AsDisplayed = 0, CellFormulas = 0xFF };

struct PrintJob {
    ContentMode content = ContentMode::AsDisplayed;
    bool destination_open = false;
    uint16_t page_number = 1;
    uint16_t line_on_page = 0;   // lines already output on this page; 0 is its top
};

extern PrintJob g_print_job;

// Everything as at start-up.
void reset_print_job();

// A new worksheet prints as displayed; the paper is not moved.
void reset_content_mode();

// The start of a Print command: no destination yet, page 1.
void begin_print_command();

// Align: the paper is at the top of page 1.
void align_paper();

}  // namespace clc
