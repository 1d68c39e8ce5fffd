// The picture reader on any bytes, as pic2svg reads them: the records are
// drawn into the SVG and PNG forms, and neither may read past the bytes or
// take longer than the bytes are long.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pic2svg/pic2svg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> picture(data, size);
    std::string error;
    clc::pic2svg::picture_to_svg(picture, error);
    if (error.empty()) clc::pic2svg::picture_to_png(picture, error);
    return 0;
}
