// pic2svg: a picture file as SVG, or as PNG (see pic2svg.h).
#include <iostream>

#include "pic2svg/pic2svg.h"

int main(int argc, char** argv) { return clc::pic2svg::run_pic2svg({argv + 1, argv + argc}, std::cerr); }
