// No graphics display: its initialisation fails, so graphs stay unavailable.
#include "drivers/backends.h"

namespace clc {
namespace {

bool init_driver(const DriverSetup&) { return false; }

}  // namespace

// Never bound, as its initialisation fails.
const GraphicsOps kNoGraphics = {
    .init_driver = init_driver,
    .clear = nullptr,
    .set_colour = nullptr,
    .move_to = nullptr,
    .line_to = nullptr,
    .text = nullptr,
    .fill_box = nullptr,
    .close = nullptr,
};

}  // namespace clc
