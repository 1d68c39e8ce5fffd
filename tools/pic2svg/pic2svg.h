// pic2svg [--png] IN.PIC OUT: a saved graph as SVG (the picture's 3199 x
// 2310 units as its view box, a line, polygon or text element for each
// drawing record), or with --png as an 800 x 578 PNG image. The output
// replaces OUT only once it is complete.
#pragma once
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace clc::pic2svg {

// The SVG document of a picture file's bytes; error says what is wrong with
// them (and the document is then empty).
std::string picture_to_svg(std::span<const uint8_t> picture, std::string& error);

// The PNG file of a picture file's bytes, as picture_to_svg.
std::vector<uint8_t> picture_to_png(std::span<const uint8_t> picture, std::string& error);

// The command: messages go to `errors`; 0 done, 1 a fault in a file, 2 usage.
int run_pic2svg(std::span<char*> args, std::ostream& errors);

}  // namespace clc::pic2svg
